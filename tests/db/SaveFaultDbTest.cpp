// The save button when the database server goes away between two rows: the server ends the window's
// session, or the whole server is stopped. The window's query object is the real ODBC port behind a thin
// wrapper that lets the fault happen just before a given statement, as an administrator's hand would.
// What the server kept is read afterwards in a session of its own. Natively and, built for Windows, under
// Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/Unit1.h"
#include "db/support/DbTestSupport.h"
#include "platform/Error.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;
using Row = std::vector<std::wstring>;  // the seven cells of one grid row

constexpr wchar_t kSaved[] = L"Изменения успешно внесены в БД!";
constexpr wchar_t kScratch[] = L"990001-0";  // the three scratch rows 990001-01 to -03

// The real query object, with a fault that strikes just before the statement numbered `faultBefore` runs,
// and the words of every error that the statements raised.
class FaultingQuery final : public DbQuery {
 public:
  explicit FaultingQuery(DbQuery& real) : real_(real) {}

  void Close() override { real_.Close(); }
  void SetSQL(const std::wstring& statement) override { real_.SetSQL(statement); }
  void SetParameters(std::vector<DbValue> values) override { real_.SetParameters(std::move(values)); }
  void SetCommandTimeout(int seconds) override { real_.SetCommandTimeout(seconds); }
  void Open() override { real_.Open(); }
  bool Eof() override { return real_.Eof(); }
  void Next() override { real_.Next(); }
  int FieldAsInteger(const std::wstring& name) override { return real_.FieldAsInteger(name); }
  std::wstring FieldAsString(const std::wstring& name) override { return real_.FieldAsString(name); }
  void ExecSQL() override {
    ++executed;
    if (executed == faultBefore && fault) fault();
    try {
      real_.ExecSQL();
    } catch (const Error& error) {
      raised.push_back(error.Message());
      throw;
    }
  }

  int executed = 0;
  int faultBefore = 0;
  std::function<void()> fault;
  std::vector<std::wstring> raised;

 private:
  DbQuery& real_;
};

// A path of the machine the server runs on, as this program names it (under Wine, through drive Z:).
std::filesystem::path Local(const std::wstring& unixPath) {
#ifdef _WIN32
  std::wstring path = L"Z:" + unixPath;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
#else
  return unixPath;
#endif
}

// An SQL text literal.
std::wstring Literal(const std::wstring& text) {
  std::wstring quoted = L"'";
  for (wchar_t c : text) {
    quoted += c;
    if (c == L'\'') quoted += L'\'';
  }
  return quoted + L"'";
}

bool Contains(const std::wstring& text, const std::wstring& part) {
  return text.find(part) != std::wstring::npos;
}

enum class Fault { SessionEnded, ServerStopped };

std::string Name(const testing::TestParamInfo<Fault>& info) {
  return info.param == Fault::SessionEnded ? "SessionEnded" : "ServerStopped";
}

class SaveFaultTest : public testing::TestWithParam<Fault>, protected RealDatabasePlatform {
 protected:
  void SetUp() override {
    auto read = ReadStand();
    if (!read) GTEST_SKIP() << kNoTestDatabase;
    stand = *read;
    observer.Open(ObserverString());
    // The scratch rows as they are, kept in a table that outlives every session and a restart of the
    // server, so that they are put back exactly (NULLs included) for the tests that read them later.
    Exec(observer.query, L"DROP TABLE IF EXISTS kavel_fault_rows");
    Exec(observer.query,
         L"CREATE TABLE kavel_fault_rows AS "
         L"SELECT * FROM RETAILHARDWAREPROFILE WHERE PROFILEID LIKE '990001-%'");
    kept = true;
    before = LoadProfiles(observer.query, kScratch);
    ASSERT_EQ(before.size(), 3u);

    form.FormCreate(&form);
    form.IndexEdit.Text = L"680011";
    form.ServerEdit.Text = stand.host;
    form.PassSaEdit.Text = stand.password;
    ClickConnect();
    ASSERT_TRUE(connection.Connected()) << Printable(form.StatusBar1.SimpleText);
    // Connected with the site's index; the scratch rows come with the reload button.
    form.IndexEdit.Text = kScratch;
    form.BitBtn5Click(&form.BitBtn5);
    ASSERT_EQ(static_cast<int>(form.StringGrid1.RowCount), 4);
  }

  void TearDown() override {
    if (!kept) return;
    ReleaseServer();
    Session restorer;
    OpenWhenServerIsUp(restorer);
    Exec(restorer.query,
         L"UPDATE RETAILHARDWAREPROFILE AS r SET SCANNER = s.SCANNER, SCANNERDEVICENAME = "
         L"s.SCANNERDEVICENAME, "
         L"FISCALPRINTER = s.FISCALPRINTER, FISCALPRINTERDEVICENAME = s.FISCALPRINTERDEVICENAME, "
         L"SCALE = s.SCALE, SCALEDEVICENAME = s.SCALEDEVICENAME "
         L"FROM kavel_fault_rows AS s WHERE r.PROFILEID = s.PROFILEID");
    Exec(restorer.query, L"DROP TABLE kavel_fault_rows");
  }

  std::wstring ObserverString() const { return ConnectionString(stand.password, L"680011", stand.host); }
  void ClickConnect() { form.BitBtn1Click(&form.BitBtn1); }

  Row GridRow(int row) {
    Row cells;
    for (int col = 0; col < 7; ++col) cells.push_back(form.StringGrid1.Cells[col][row]);
    return cells;
  }

  // The server ends every other client session of the site database, as an administrator's
  // pg_terminate_backend does, and waits until they are gone: the window's session is the only one.
  void EndTheWindowsSession() {
    // The sessions are chosen first, so that the observer's own is never among those ended.
    const std::wstring ended = Scalar(
        observer.query,
        L"WITH chosen AS MATERIALIZED (SELECT pid FROM pg_stat_activity WHERE datname = 'DB680011' AND "
        L"backend_type = 'client backend' AND pid <> pg_backend_pid()) "
        L"SELECT CAST(COUNT(*) AS varchar(20)) AS value FROM chosen WHERE pg_terminate_backend(pid, 10000)");
    EXPECT_EQ(ended, L"1") << "sessions ended besides the observer's";
  }

  // The whole server stopped (a fast shutdown, as `pg_ctl stop` makes it), by a program that the server
  // starts on its own machine; the program starts the server again once the test releases it, or after a
  // minute. Returns when the server has stopped.
  void StopTheServer() {
    const std::wstring data = ServerSetting(L"data_directory");
    const std::wstring port = ServerSetting(L"port");
    const std::wstring bin =
        Scalar(observer.query, L"SELECT setting AS value FROM pg_config WHERE name = 'BINDIR'");
    ASSERT_FALSE(data.empty());
    ASSERT_FALSE(bin.empty());
    markers = data.substr(0, data.find_last_of(L'/'));
    const std::wstring stopped = markers + L"/kavel-stopped", release = markers + L"/kavel-release";
    const std::wstring script = bin + L"/pg_ctl -D " + data + L" -m fast -w stop; touch " + stopped +
                                L"; i=0; while [ ! -e " + release + L" ] && [ $i -lt 600 ]; do sleep 0.1; " +
                                L"i=$((i+1)); done; rm -f " + release + L" " + stopped + L"; " + bin +
                                L"/pg_ctl -D " + data + L" -w -l " + markers + L"/server.log -o \"-p " +
                                port + L"\" start";
    Exec(observer.query,
         L"COPY (SELECT 1 WHERE false) TO PROGRAM " +
             Literal(L"setsid sh -c " + ShellWord(script) + L" </dev/null >/dev/null 2>&1 &"));
    for (int wait = 0; wait < 600 && !std::filesystem::exists(Local(stopped)); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(Local(stopped))) << "the server did not stop";
    serverDown = true;
  }

  // Lets a stopped server start again.
  void ReleaseServer() {
    if (!serverDown) return;
    serverDown = false;
    std::ofstream(Local(markers + L"/kavel-release")).put('\n');
  }

  // Opens a session once the server takes connections again.
  void OpenWhenServerIsUp(Session& session) {
    for (int attempt = 0;; ++attempt) {
      try {
        session.Open(ObserverString());
        return;
      } catch (const Error& error) {
        if (attempt == 300) {
          ADD_FAILURE() << "the server did not come back: " << Printable(error.Message());
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }

  std::wstring ServerSetting(const std::wstring& name) {
    return Scalar(observer.query, L"SELECT setting AS value FROM pg_settings WHERE name = " + Literal(name));
  }
  static std::wstring ShellWord(const std::wstring& text) {
    std::wstring quoted = L"'";
    for (wchar_t c : text) quoted += c == L'\'' ? std::wstring(L"'\\''") : std::wstring(1, c);
    return quoted + L"'";
  }

  Stand stand;
  Session observer;
  FaultingQuery faulting{query};
  Ports faultingPorts = ports.With(faulting);
  TForm1 form{nullptr, faultingPorts};
  std::vector<Profile> before;
  bool kept = false;
  bool serverDown = false;
  std::wstring markers;  // the cluster's folder, where the stopping program looks for its release
};

TEST_P(SaveFaultTest, RowsBeforeTheFaultAreWrittenTheRestAreNotAndTheGridKeepsItsEdits) {
  const Fault fault = GetParam();
  std::vector<Row> edited;
  for (int row = 1; row <= 3; ++row) {
    const std::wstring id = form.StringGrid1.Cells[0][row];
    Row cells{id, L"1", L"Сбой " + id, L"1", L"АТОЛ", L"2", L"Ω " + id};
    for (int col = 1; col < 7; ++col) form.StringGrid1.Cells[col][row] = cells[col];
    edited.push_back(cells);
  }
  faulting.faultBefore = 2;
  faulting.fault = [&] {
    if (fault == Fault::SessionEnded)
      EndTheWindowsSession();
    else
      StopTheServer();
  };

  form.StatusBar1.SimpleText = L"";
  form.BitBtn2Click(&form.BitBtn2);

  // The second row's statement failed and the third was never sent.
  EXPECT_EQ(faulting.executed, 2);
  ASSERT_EQ(faulting.raised.size(), 1u);
  const std::wstring status = form.StatusBar1.SimpleText;
  EXPECT_EQ(status, faulting.raised.front()) << "the status line shows the driver's words unchanged";
  EXPECT_FALSE(status.empty());
  EXPECT_NE(status, kSaved);
  // The server's own words (its messages are English on the stand) reach the status line.
  EXPECT_TRUE(Contains(status, L"terminating connection due to administrator command")) << Printable(status);
  // The grid keeps every edit, the saved row's and the unsaved ones'; the window stays as it was.
  EXPECT_EQ(static_cast<int>(form.StringGrid1.RowCount), 4);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(GridRow(row), edited[row - 1]) << "row " << row;
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Отключить");
  EXPECT_TRUE(form.BitBtn2.Enabled);

  // The connect button first closes what is left of the connection, without a word of complaint left
  // unshown, and opens the fields again.
  ClickConnect();
  EXPECT_FALSE(connection.Connected());
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Соеденить");
  EXPECT_TRUE(form.IndexEdit.Enabled);
  EXPECT_TRUE(toolkit.errorBoxes.empty());

  if (fault == Fault::ServerStopped) {
    // While the server is down, a connect fails with the driver's words and leaves nothing half open.
    form.IndexEdit.Text = L"680011";
    ClickConnect();
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(form.StatusBar1.SimpleText.get().empty());
    EXPECT_TRUE(Contains(form.StatusBar1.SimpleText, stand.port)) << Printable(form.StatusBar1.SimpleText);
    EXPECT_EQ(form.BitBtn1.Caption.get(), L"Соеденить");
    ReleaseServer();
    Session probe;
    OpenWhenServerIsUp(probe);
  }

  // The next connect works, and shows what the server kept: the first row as edited, the others as before.
  form.IndexEdit.Text = L"680011";
  ClickConnect();
  ASSERT_TRUE(connection.Connected()) << Printable(form.StatusBar1.SimpleText);
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Отключить");
  form.IndexEdit.Text = kScratch;
  form.BitBtn5Click(&form.BitBtn5);
  std::map<std::wstring, Row> shown;
  for (int row = 1; row < form.StringGrid1.RowCount; ++row)
    shown[form.StringGrid1.Cells[0][row]] = GridRow(row);
  ASSERT_EQ(shown.size(), 3u);
  const Row& first = edited[0];
  EXPECT_EQ(shown[first[0]], first);
  for (const Profile& p : before) {
    if (p.id == first[0]) continue;
    EXPECT_EQ(shown[p.id][2], p.scannerName) << Printable(p.id);
    EXPECT_EQ(shown[p.id][6], p.scaleName) << Printable(p.id);
  }
  Session reader;
  OpenWhenServerIsUp(reader);
  for (const Profile& p : LoadProfiles(reader.query, kScratch)) {
    if (p.id == first[0])
      EXPECT_EQ(p, (Profile{p.id, 1, L"Сбой " + p.id, 1, L"АТОЛ", 2, L"Ω " + p.id}));
    else
      EXPECT_TRUE(std::find(before.begin(), before.end(), p) != before.end()) << Printable(p.id);
  }

  // Saving again now writes every row.
  form.StringGrid1.Cells[2][2] = L"Снова";
  form.BitBtn2Click(&form.BitBtn2);
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), kSaved);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest, testing::Values(Fault::SessionEnded, Fault::ServerStopped),
                         Name);

}  // namespace
}  // namespace kavel::odbc
