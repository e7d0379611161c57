// The profile table's load and save against a bare ODBC loop that sends the same statements, on the same
// connection to the private PostgreSQL of tools/pg-test-server (the psqlODBC driver answering to "SQL
// Server").
//
//   eval "$(tools/pg-test-server env)"; DatabaseBenchmark
//
// One round of the window: LoadProfiles, then BitBtn2Click, on a TForm1 with the real ODBC connection and
// query and fakes for the other ports. One round of the bare loop: the same SELECT with the same LIKE
// parameter, every row fetched, then one UPDATE with seven bound parameters per row. Both run with the
// window's command time-out. Rounds alternate; the medians and their ratio are printed. Figures never make it
// fail.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/Error.h"
#include "platform/odbc/OdbcApi.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcHandles.h"
#include "platform/odbc/OdbcQuery.h"
#include "platform/odbc/OdbcText.h"
#include "support/DbStand.h"

namespace kavel::bench {

namespace {

// Seed numbers the profiles from 1 to this figure with %04d, so the ids run from 680011-0001 to
// 680011-1000 and all have the same length.
constexpr int kProfiles = 1000;
// Counted rounds; the loop in Run makes one more, round 0. With an odd number Median takes a
// measured value, here the fifth of nine, and not the mean of two.
constexpr int kRounds = 9;
// In seconds, the unit of SQL_ATTR_QUERY_TIMEOUT.
constexpr SQLULEN kCommandTimeout = 3000;
// The same text prefixes the seeded ids, goes into the window's IndexEdit and makes the bare
// loop's pattern, so both sides ask for the same rows.
const std::wstring kIndex = L"680011";

using odbc::testing_support::kProfileQuery;
using odbc::testing_support::kProfileUpdate;

// The id is parameter 1 here, while the UPDATE in BareLoop::Save takes it last, as parameter 7;
// the two sets of bindings can't be exchanged.
const wchar_t* const kInsert =
    L"INSERT INTO RETAILHARDWAREPROFILE (PROFILEID, SCANNER, SCANNERDEVICENAME, FISCALPRINTER, "
    L"FISCALPRINTERDEVICENAME, SCALE, SCALEDEVICENAME) VALUES (?, ?, ?, ?, ?, ?, ?)";

// --- the window with the real database ---

struct DatabaseWindow : odbc::testing_support::RealDatabasePlatform {
  // ports comes from the base, which is constructed before the form and destroyed after it.
  TForm1 form{nullptr, ports};
};

// --- the bare loop ---

void Check(SQLRETURN rc, SQLSMALLINT kind, SQLHANDLE handle, const char* call) {
  // SQL_NO_DATA passes because it is no failure: SQLFetch returns it after the last row, and ODBC
  // 3 also returns it for a DELETE or UPDATE that touches no row, such as Seed's DELETE on a table
  // without these profiles.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) return;
  SQLCHAR state[6] = {};
  SQLCHAR message[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLGetDiagRecA(kind, handle, 1, state, &native, message, sizeof message, &length);
  throw Error(std::wstring(call, call + std::char_traits<char>::length(call)) + L": " +
              std::wstring(message, message + length));
}

// One profile row as ODBC buffers: what the bare loop fetches and sends back.
struct BareRow {
  // 100 characters and the terminator.
  static constexpr std::size_t kName = 101;
  SQLWCHAR id[41] = {};
  SQLWCHAR scannerName[kName] = {};
  SQLWCHAR fiscalName[kName] = {};
  SQLWCHAR scaleName[kName] = {};
  SQLINTEGER scanner = 0, fiscal = 0, scale = 0;
  // ODBC length/indicator fields: a fetch stores the length in bytes, or SQL_NULL_DATA for a NULL.
  // They travel with the row, so Save sends a NULL back as a NULL and not as an empty text or a
  // zero.
  SQLLEN idLength = 0, scannerNameLength = 0, fiscalNameLength = 0, scaleNameLength = 0;
  SQLLEN scannerLength = 0, fiscalLength = 0, scaleLength = 0;
};

// One statement handle serves both halves, so each method ends by dropping its bindings, which
// point to its own locals. Load comes first: Save sends back the rows it left, and with none it
// runs no UPDATE.
class BareLoop {
 public:
  explicit BareLoop(SQLHANDLE connection) {
    SQLHANDLE statement = SQL_NULL_HANDLE;
    // A failed allocation leaves no statement to ask, so the diagnostics are read from the
    // connection.
    Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement), SQL_HANDLE_DBC, connection,
          "SQLAllocHandle");
    statement_.Reset(statement);
    // An integer attribute is passed by value inside the pointer argument. It stays with the
    // handle and therefore covers Load and Save alike.
    Check(SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(kCommandTimeout),
                         SQL_IS_UINTEGER),
          SQL_HANDLE_STMT, statement, "SQLSetStmtAttr");
    // Converted once here, so the conversion of the statements is in no timed round.
    select_ = odbc::ToSqlText(kProfileQuery);
    update_ = odbc::ToSqlText(kProfileUpdate);
  }

  // The SELECT with the LIKE parameter, every row fetched into bound columns.
  void Load(const std::wstring& index) {
    SQLHANDLE s = statement_.Get();
    std::vector<SQLWCHAR> pattern = odbc::ToSqlText(profiles::ProfileIdPattern(index));
    // ODBC wants bytes, and the vector's size includes the terminator: a pattern of 8 characters
    // gives a size of 9 and, with two-byte SQLWCHARs, a length of 16.
    SQLLEN patternLength = static_cast<SQLLEN>((pattern.size() - 1) * sizeof(SQLWCHAR));
    // The driver keeps the two addresses and reads them only at SQLExecDirectW, so pattern and
    // patternLength must stay alive and unmoved until then.
    Check(SQLBindParameter(s, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, pattern.size() - 1, 0,
                           pattern.data(), 0, &patternLength),
          SQL_HANDLE_STMT, s, "SQLBindParameter");
    Check(SQLExecDirectW(s, select_.data(), SQL_NTS), SQL_HANDLE_STMT, s, "SQLExecDirectW");
    BareRow row;
    BindColumnText(1, row.id, sizeof row.id, row.idLength);
    Check(SQLBindCol(s, 2, SQL_C_SLONG, &row.scanner, 0, &row.scannerLength), SQL_HANDLE_STMT, s,
          "SQLBindCol");
    BindColumnText(3, row.scannerName, sizeof row.scannerName, row.scannerNameLength);
    Check(SQLBindCol(s, 4, SQL_C_SLONG, &row.fiscal, 0, &row.fiscalLength), SQL_HANDLE_STMT, s, "SQLBindCol");
    BindColumnText(5, row.fiscalName, sizeof row.fiscalName, row.fiscalNameLength);
    Check(SQLBindCol(s, 6, SQL_C_SLONG, &row.scale, 0, &row.scaleLength), SQL_HANDLE_STMT, s, "SQLBindCol");
    BindColumnText(7, row.scaleName, sizeof row.scaleName, row.scaleNameLength);
    // clear() keeps the capacity, so after the warming round the vector need not grow again while
    // it is timed.
    rows.clear();
    SQLRETURN rc;
    // Each fetch overwrites the one bound row, which is why it is copied out before the next. An
    // error makes Check throw, so the loop can't spin on a failing fetch.
    while ((rc = SQLFetch(s)) != SQL_NO_DATA) {
      Check(rc, SQL_HANDLE_STMT, s, "SQLFetch");
      rows.push_back(row);
    }
    // SQL_CLOSE ends the cursor so that the handle can execute again; the next two calls make the
    // driver forget the addresses of row and pattern, which end with this method.
    Check(SQLFreeStmt(s, SQL_CLOSE), SQL_HANDLE_STMT, s, "SQLFreeStmt");
    Check(SQLFreeStmt(s, SQL_UNBIND), SQL_HANDLE_STMT, s, "SQLFreeStmt");
    Check(SQLFreeStmt(s, SQL_RESET_PARAMS), SQL_HANDLE_STMT, s, "SQLFreeStmt");
  }

  // One UPDATE per fetched row, its seven parameters bound once to the row being sent.
  void Save() {
    SQLHANDLE s = statement_.Get();
    // Starts again on each call, so the figure printed at the end is that of the last round.
    updated = 0;
    BareRow current;
    BindInteger(1, current.scanner, current.scannerLength);
    BindParameterText(2, current.scannerName, current.scannerNameLength);
    BindInteger(3, current.fiscal, current.fiscalLength);
    BindParameterText(4, current.fiscalName, current.fiscalNameLength);
    BindInteger(5, current.scale, current.scaleLength);
    BindParameterText(6, current.scaleName, current.scaleNameLength);
    BindParameterText(7, current.id, current.idLength);
    for (const BareRow& row : rows) {
      // The bindings hold the addresses of current's members, so assigning over it changes what
      // the next execution sends without binding again.
      current = row;
      Check(SQLExecDirectW(s, update_.data(), SQL_NTS), SQL_HANDLE_STMT, s, "SQLExecDirectW");
      SQLLEN changed = 0;
      Check(SQLRowCount(s, &changed), SQL_HANDLE_STMT, s, "SQLRowCount");
      updated += changed;
      Check(SQLFreeStmt(s, SQL_CLOSE), SQL_HANDLE_STMT, s, "SQLFreeStmt");
    }
    // current is about to go out of scope, and the next Load binds its own parameter 1 on this
    // handle.
    Check(SQLFreeStmt(s, SQL_RESET_PARAMS), SQL_HANDLE_STMT, s, "SQLFreeStmt");
  }

  std::vector<BareRow> rows;
  SQLLEN updated = 0;

 private:
  // length is a reference because the driver writes to its address at fetch time, long after this
  // call; it must belong to the row being fetched into.
  void BindColumnText(SQLUSMALLINT column, SQLWCHAR* buffer, SQLLEN bytes, SQLLEN& length) {
    Check(SQLBindCol(statement_.Get(), column, SQL_C_WCHAR, buffer, bytes, &length), SQL_HANDLE_STMT,
          statement_.Get(), "SQLBindCol");
  }
  // Taking the array by reference keeps its size: N - 1 is the column size without the terminator,
  // 100 for a name and 40 for the id, and sizeof gives the whole buffer.
  template <std::size_t N>
  void BindParameterText(SQLUSMALLINT number, SQLWCHAR (&buffer)[N], SQLLEN& length) {
    Check(SQLBindParameter(statement_.Get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, N - 1, 0,
                           buffer, sizeof buffer, &length),
          SQL_HANDLE_STMT, statement_.Get(), "SQLBindParameter");
  }
  void BindInteger(SQLUSMALLINT number, SQLINTEGER& value, SQLLEN& length) {
    Check(SQLBindParameter(statement_.Get(), number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value,
                           0, &length),
          SQL_HANDLE_STMT, statement_.Get(), "SQLBindParameter");
  }

  odbc::StatementHandle statement_;
  std::vector<SQLWCHAR> select_;
  std::vector<SQLWCHAR> update_;
};

// --- the profiles ---

void Execute(SQLHANDLE connection, const std::wstring& text) {
  SQLHANDLE statement = SQL_NULL_HANDLE;
  Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement), SQL_HANDLE_DBC, connection,
        "SQLAllocHandle");
  odbc::StatementHandle owned(statement);
  std::vector<SQLWCHAR> sql = odbc::ToSqlText(text);
  Check(SQLExecDirectW(statement, sql.data(), SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirectW");
}

// Every round leaves a dead version of each row behind; without a vacuum before it, each round would scan a
// longer table than the one before, and the later of a pair would pay for it.
void Vacuum(SQLHANDLE connection) {
  // PostgreSQL refuses VACUUM inside a transaction block, so no transaction may be open on the
  // connection here.
  Execute(connection, L"VACUUM RETAILHARDWAREPROFILE");
}

// Can be repeated on the same database: profiles left by an earlier run are deleted first, so the
// table always ends with kProfiles rows for the index.
void Seed(SQLHANDLE connection) {
  SQLHANDLE statement = SQL_NULL_HANDLE;
  Check(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement), SQL_HANDLE_DBC, connection,
        "SQLAllocHandle");
  odbc::StatementHandle owned(statement);
  std::vector<SQLWCHAR> remove =
      odbc::ToSqlText(L"DELETE FROM RETAILHARDWAREPROFILE WHERE PROFILEID LIKE '%" + kIndex + L"%'");
  Check(SQLExecDirectW(statement, remove.data(), SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirectW");
  Check(SQLFreeStmt(statement, SQL_CLOSE), SQL_HANDLE_STMT, statement, "SQLFreeStmt");
  std::vector<SQLWCHAR> insert = odbc::ToSqlText(kInsert);
  // Prepared and bound once; the loop below then only rewrites the bound buffers and executes
  // again.
  Check(SQLPrepareW(statement, insert.data(), SQL_NTS), SQL_HANDLE_STMT, statement, "SQLPrepareW");
  BareRow row;
  SQLLEN texts[4] = {};
  // buffers, texts, textNumbers and the values of the loop below share one order: id, scanner,
  // fiscal printer, scale. A change to one needs the same change in the others.
  SQLWCHAR* buffers[4] = {row.id, row.scannerName, row.fiscalName, row.scaleName};
  const SQLUSMALLINT textNumbers[4] = {1, 3, 5, 7};
  for (int i = 0; i < 4; ++i) {
    Check(SQLBindParameter(statement, textNumbers[i], SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 100, 0,
                           buffers[i], BareRow::kName * sizeof(SQLWCHAR), &texts[i]),
          SQL_HANDLE_STMT, statement, "SQLBindParameter");
  }
  SQLINTEGER* integers[3] = {&row.scanner, &row.fiscal, &row.scale};
  const SQLUSMALLINT integerNumbers[3] = {2, 4, 6};
  for (int i = 0; i < 3; ++i) {
    // No indicator is given, so these integers are never sent as NULL.
    Check(SQLBindParameter(statement, integerNumbers[i], SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                           integers[i], 0, nullptr),
          SQL_HANDLE_STMT, statement, "SQLBindParameter");
  }
  const wchar_t* const scanners[] = {L"Honeywell Voyager 1450g", L"Меркурий 2D", L"Zebra DS2208"};
  const wchar_t* const registers[] = {L"АТОЛ 30Ф", L"Штрих-М ФР-К", L"АТОЛ 55Ф"};
  const wchar_t* const scales[] = {L"МЕРА ВП 3-30", L"CAS AP-1", L"Масса-К ВПМ"};
  for (int i = 1; i <= kProfiles; ++i) {
    wchar_t id[40];
    std::swprintf(id, 40, L"%ls-%04d", kIndex.c_str(), i);
    const std::wstring values[4] = {id, scanners[i % 3], registers[i % 3], scales[i % 3]};
    for (int t = 0; t < 4; ++t) {
      const std::vector<SQLWCHAR> text = odbc::ToSqlText(values[t]);
      // The terminator is copied too, but the byte length set next leaves it out; the tail of a
      // longer earlier text may stay behind it and is not sent.
      std::copy(text.begin(), text.end(), buffers[t]);
      texts[t] = static_cast<SQLLEN>((text.size() - 1) * sizeof(SQLWCHAR));
    }
    // The three values cycle at different paces, so rows differ: i = 6 gives 0, 1, 2 and i = 7
    // gives 1, 1, 3.
    row.scanner = i % 2;
    row.fiscal = (i / 2) % 2;
    row.scale = i % 4;
    Check(SQLExecute(statement), SQL_HANDLE_STMT, statement, "SQLExecute");
  }
}

// --- measuring ---

// Wall-clock seconds of the work; the processor time this process spent on it is added to cpu.
double Seconds(const std::function<void()>& work, double& cpu) {
  const std::clock_t cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  work();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Added, not assigned, so that a round's load and save can share one variable.
  cpu += static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return wall;
}

// Sorts its own copy, so the caller's values stay in round order. The list must not be empty:
// middle - 1 would wrap around.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Returns 2 when there is no database or no connection, and 0 once the figures are printed, even
// if the target is missed.
int Run() {
  const auto stand = odbc::testing_support::ReadStand();
  if (!stand) {
    std::fprintf(stderr, "DatabaseBenchmark: no database; run: eval \"$(tools/pg-test-server env)\"\n");
    return 2;
  }
  DatabaseWindow window;
  TForm1& form = window.form;
  form.IndexEdit.Text = kIndex;
  form.ServerEdit.Text = stand->host;
  form.PassSaEdit.Text = stand->password;
  // Connects through the form's own button handler; seeding, vacuuming and the bare loop then all
  // borrow that connection.
  form.BitBtn1Click(nullptr);
  if (!window.connection.Connected()) {
    std::fprintf(stderr, "DatabaseBenchmark: the connect button did not connect: %ls\n",
                 form.StatusBar1.SimpleText->c_str());
    return 2;
  }
  Seed(window.connection.Handle());
  // Declared after window, so its statement is released before the connection it was allocated on.
  BareLoop bare(window.connection.Handle());

  std::vector<double> windowLoad, windowSave, bareLoad, bareSave;
  // The client's own processor time over the counted rounds: the driver's and ours, without the server's.
  double windowCpu = 0;
  double bareCpu = 0;
  // The first round of each warms the server's and the driver's caches and is not counted.
  for (int round = 0; round <= kRounds; ++round) {
    const auto runWindow = [&] {
      // Outside Seconds, so neither side's figures include the vacuum.
      Vacuum(window.connection.Handle());
      // Local to the round, so what round 0 spends is dropped with it.
      double cpu = 0;
      const double load = Seconds([&] { form.LoadProfiles(); }, cpu);
      const double save = Seconds([&] { form.BitBtn2Click(nullptr); }, cpu);
      if (round == 0) return;
      windowCpu += cpu;
      windowLoad.push_back(load);
      windowSave.push_back(save);
    };
    const auto runBare = [&] {
      Vacuum(window.connection.Handle());
      double cpu = 0;
      const double load = Seconds([&] { bare.Load(kIndex); }, cpu);
      const double save = Seconds([&] { bare.Save(); }, cpu);
      if (round == 0) return;
      bareCpu += cpu;
      bareLoad.push_back(load);
      bareSave.push_back(save);
    };
    // Even rounds start with the window, odd ones with the bare loop. Of the counted rounds 1 to
    // 9, the bare loop goes first in five and the window in four.
    if (round % 2 == 0) {
      runWindow();
      runBare();
    } else {
      runBare();
      runWindow();
    }
  }
  std::vector<double> windowTotal, bareTotal;
  for (int i = 0; i < kRounds; ++i) {
    // Summed round by round before taking the median, so the printed total need not equal the two
    // printed parts: loads 1, 2, 9 with saves 9, 2, 1 have medians 2 and 2, but their totals 10,
    // 4, 10 have the median 10.
    windowTotal.push_back(windowLoad[i] + windowSave[i]);
    bareTotal.push_back(bareLoad[i] + bareSave[i]);
  }
  const int gridRows = form.StringGrid1.RowCount - 1;
  // Compares the status text left after the last round; if the form's wording changes, this must
  // follow, or the report says DID NOT SAVE.
  const bool saved = form.StatusBar1.SimpleText.get() == L"Изменения успешно внесены в БД!";
  const double ratio = Median(windowTotal) / Median(bareTotal);
  std::printf("database: %d profiles of index %ls, %d rounds each, interleaved, medians\n", kProfiles,
              kIndex.c_str(), kRounds);
  std::printf("  same work: the window loaded %d rows and %s; the bare loop fetched %zu and updated %ld\n",
              gridRows, saved ? "saved them" : "DID NOT SAVE", bare.rows.size(),
              static_cast<long>(bare.updated));
  std::printf("  LoadProfiles + BitBtn2Click (real ODBC)  %8.1f ms  (load %6.1f ms, save %6.1f ms)\n",
              Median(windowTotal) * 1000, Median(windowLoad) * 1000, Median(windowSave) * 1000);
  std::printf("  bare ODBC loop, same statements          %8.1f ms  (load %6.1f ms, save %6.1f ms)\n",
              Median(bareTotal) * 1000, Median(bareLoad) * 1000, Median(bareSave) * 1000);
  // These are means over the counted rounds, unlike the medians above.
  std::printf(
      "  client processor time a round: window %.1f ms, bare %.1f ms (the rest is waiting for the server)\n",
      windowCpu * 1000 / kRounds, bareCpu * 1000 / kRounds);
  std::printf("  ratio window / bare: %.2f (target under 1.2: %s)\n", ratio, ratio < 1.2 ? "met" : "MISSED");
  return 0;
}

}  // namespace

}  // namespace kavel::bench

int main() {
  try {
    return kavel::bench::Run();
  } catch (const kavel::Error& error) {
    // A failed ODBC call in seeding or in the bare loop ends up here through Check, with the name
    // of the call in front of the driver's message.
    std::fprintf(stderr, "DatabaseBenchmark: %ls\n", error.Message().c_str());
    return 2;
  }
}
