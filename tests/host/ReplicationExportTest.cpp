/*
 * Checks the button that runs the replicaexport procedure and then lists the import and export
 * folders again for the summary labels. Window changes, folder listings and SQL go into one log,
 * so a single comparison proves their order. A failure ends the run before the folders are listed,
 * but the panel is hidden either way.
 */
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/FormFixture.h"
#include "support/ModelLog.h"
#include "transport/TransportFolders.h"

namespace kavel::test {
namespace {

class ReplicationExportTest : public FormTest {
 protected:
  ReplicationExportTest() {
    fileSystem.AddFolder(ImportDir);
    fileSystem.AddFolder(ExportDir);
    // A text that no summary produces, so a label still holding it was not rewritten.
    form.Label4.Caption = L"before";
    form.Label5.Caption = L"before";
    log.entries.clear();
  }
};

TEST_F(ReplicationExportTest, RunsTheProcedureThenRebuildsTheSummary) {
  connection.open = true;
  ModelLog modelLog(form, log, {&form.StatusBar1, &form.Panel1, &form.Label4, &form.Label5});

  form.Button3Click(&form.Button3);

  EXPECT_EQ(log.entries, (std::vector<std::wstring>{
                             L"Panel1 shown", L"messages", L"status Скрипт выполняется.", L"query close",
                             L"sql replicaexport 0", L"status Скрипт успешно выполнен.", L"list " + ImportDir,
                             L"messages", L"Label4 Папка пуста", L"list " + ExportDir, L"messages",
                             L"Label5 Папка пуста", L"Panel1 hidden"}));
  EXPECT_EQ(query.timeout, 3000);
  // The 0 is part of the statement's text, not a bound value.
  EXPECT_TRUE(query.parameters.empty());
}

TEST_F(ReplicationExportTest, AFailurePutsItsMessageOnTheStatusLineAndLeavesTheSummary) {
  struct Case {
    bool connected;
    std::optional<std::pair<int, std::wstring>> failAt;
    std::wstring message;
  };
  const Case cases[] = {
      {true, std::make_pair(1, std::wstring(L"Could not find stored procedure 'replicaexport'")),
       L"Could not find stored procedure 'replicaexport'"},
      {false, std::nullopt, L"Operation is not allowed when the object is closed"},
  };
  for (const Case& c : cases) {
    log.entries.clear();
    // failAt counts from the start of this list, so entries left by the previous case would shift
    // which statement fails.
    query.executed.clear();
    connection.open = c.connected;
    query.failAt = c.failAt;
    ModelLog modelLog(form, log, {&form.StatusBar1, &form.Panel1, &form.Label4, &form.Label5});

    form.Button3Click(&form.Button3);

    // The statement is logged even when the connection is closed: it is attempted, and the refusal
    // becomes the status text.
    EXPECT_EQ(log.entries, (std::vector<std::wstring>{
                               L"Panel1 shown", L"messages", L"status Скрипт выполняется.", L"query close",
                               L"sql replicaexport 0", L"status " + c.message, L"Panel1 hidden"}));
    EXPECT_EQ(form.Label4.Caption.get(), L"before");
    // The handler neither opens a closed connection nor closes an open one after an error.
    EXPECT_EQ(connection.open, c.connected);
  }
}

}  // namespace
}  // namespace kavel::test
