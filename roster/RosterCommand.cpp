/*
 * Runs one roster command from arguments to exit code, with results on out_ and notes and errors
 * on err_. Main parses the arguments and passes them to Run, which opens the code tables and hands
 * over to the method for the command. Those methods throw for failures that end the command, and
 * Run turns the exception into a message and a code. Output can fail late, so they flush and test
 * out_ before they report success. Import checks the whole table before it writes its first
 * character.
 */
#include "RosterCommand.h"

#include <exception>
#include <memory>
#include <system_error>

#include "BackupCatalog.h"
#include "BackupRestore.h"
#include "CharacterFile.h"
#include "CharacterFileAccess.h"
#include "CodeTables.h"
#include "FileBackup.h"
#include "FileComparison.h"
#include "FileError.h"
#include "GameFile.h"
#include "RestoreTexts.h"
#include "RosterExport.h"
#include "RosterImport.h"
#include "SaveSession.h"
#include "TableFile.h"
#include "Texts.h"
#include "UsageError.h"

namespace san8 {

namespace fs = std::filesystem;

namespace {

std::string Who(const ImportChange& change) {
  return "slot " + std::to_string(change.slot) + " " + change.name;
}

// The names of the table: the game's own characters with --traditional, else simplified.
Language NamesOf(const RosterArguments& arguments) {
  return arguments.traditional ? Language::Traditional : Language::Simplified;
}

// "slot 0 刘备、slot 1 关羽" for changes [first, last).
std::string List(const std::vector<ImportChange>& changes, std::size_t first, std::size_t last) {
  // The range is half open, and an empty one gives an empty string.
  std::string list;
  for (std::size_t i = first; i < last; ++i) list += (i > first ? "、" : "") + Who(changes[i]);
  return list;
}

}  // namespace

// The streams are held by reference and must outlive the command. Without tableFolders the code
// tables are looked for in their default places.
RosterCommand::RosterCommand(std::ostream& out, std::ostream& err, const Clock& clock,
                             std::optional<std::vector<fs::path>> tableFolders)
    : out_(out), err_(err), clock_(clock), tableFolders_(std::move(tableFolders)) {}

int RosterCommand::Main(const std::vector<std::string>& args) {
  RosterArguments arguments;
  try {
    arguments = RosterArguments::Parse(args);
  } catch (const UsageError& error) {
    // Only a usage error brings the usage text; failures while a command runs are reported by Run
    // without it.
    err_ << Tr(TextId::RosterMessage, {error.what()}) << "\n\n"
         << RosterArguments::Usage() << Tr(TextId::RosterSeeHelp);
    return kBadUsage;
  }
  return Run(arguments);
}

int RosterCommand::Run(const RosterArguments& arguments) {
  if (arguments.command == RosterArguments::Command::Help) {
    out_ << RosterArguments::Help();
    out_.flush();
    return kDone;
  }
  try {
    // Traditional names need no table, and are not told about a missing one.
    OpenTables(NamesOf(arguments) == Language::Simplified);
    switch (arguments.command) {
      case RosterArguments::Command::Export:
        return Export(arguments);
      case RosterArguments::Command::Backups:
        return Backups(arguments);
      case RosterArguments::Command::Restore:
        return Restore(arguments);
      case RosterArguments::Command::Diff:
        return Diff(arguments);
      // Only Import is left for this case, as Help has returned above.
      default:
        return Import(arguments);
    }
  } catch (const std::exception& error) {
    err_ << Tr(TextId::RosterMessage, {error.what()}) << "\n";
    // Diff has a code of its own for trouble because its other codes answer whether the files
    // differ; a failure must not be taken for such an answer.
    return arguments.command == RosterArguments::Command::Diff ? kTrouble : kFailed;
  }
}

void RosterCommand::OpenTables(bool tellMissing) {
  if (tableFolders_) {
    OpenCodeTables(*tableFolders_);
  } else {
    OpenCodeTables();
  }
  // The tables are opened in either language; tellMissing only decides whether the gaps are
  // mentioned. Missing tables are a note and do not stop the command.
  const std::vector<std::string> missing = MissingCodeTables();
  if (missing.empty() || !tellMissing) return;
  std::string files;
  for (const std::string& name : missing) files += (files.empty() ? "" : "、") + name;
  err_ << Tr(TextId::RosterNote, {Tr(TextId::RosterTablesMissing, {files})}) << "\n";
}

// Flushes first, since a buffered write may fail only when it is pushed out, then tests the
// stream. Callers use the answer to choose their exit code, so it has to be called after the last
// line of the report.
bool RosterCommand::Reported() {
  out_.flush();
  if (out_) return true;
  err_ << Tr(TextId::RosterMessage, {Tr(TextId::RosterReportLost)}) << "\n";
  return false;
}

int RosterCommand::Export(const RosterArguments& arguments) {
  const std::unique_ptr<CharacterFile> file =
      GameFile::OpenForReading(arguments.file, arguments.realFile, err_);
  const std::string table = RosterExport::Table(*file, NamesOf(arguments));
  if (!arguments.output) {
    out_ << table;
    out_.flush();
    // Here the output is the table itself, not a report about work done, so losing it is an error
    // of the command.
    if (!out_) throw FileError(std::string(Tr(TextId::RosterTableNotWritten)));
    return kDone;
  }
  // Writing the table over the game's file would destroy every character in it.
  std::error_code ec;
  // Compares with the path of the file actually opened, which may be the game's copy and not the
  // path given. equivalent looks at the file behind the name, so another spelling or a link is
  // caught too. An output that does not exist yet gives false and is written as a new file.
  if (fs::equivalent(*arguments.output, file->path(), ec)) {
    throw FileError(Tr(TextId::RosterOutputIsGameFile, {PathText(*arguments.output)}));
  }
  TableFile::Write(*arguments.output, table);
  return kDone;
}

void RosterCommand::Print(const ImportChange& change) {
  std::string fields;
  for (const std::string& field : change.fields) fields += (fields.empty() ? "" : "，") + field;
  out_ << Tr(TextId::RosterChangeLine, {Who(change), fields}) << "\n";
  for (const std::string& note : change.notes) out_ << Tr(TextId::RosterChangeNote, {note}) << "\n";
}

int RosterCommand::Import(const RosterArguments& arguments) {
  // A dry run never writes, so it works on a file the player may only read.
  const std::unique_ptr<CharacterFile> file =
      arguments.dryRun ? GameFile::OpenForReading(arguments.file, arguments.realFile, err_)
                       : GameFile::Open(arguments.file, arguments.realFile, err_);
  const std::string table = TableFile::Read(arguments.table);
  // Check yields a plan of problems, notes and changes; saving starts further down, after every
  // refusal has had its chance.
  const ImportPlan plan =
      RosterImport::Check(*file, table, ImportOptions{NamesOf(arguments), arguments.onto});

  for (const std::string& note : plan.notes) err_ << Tr(TextId::RosterNote, {note}) << "\n";
  // One problem anywhere refuses the whole table, so a faulty CSV is never half imported.
  if (plan.problemCount > 0) {
    err_ << Tr(TextId::RosterMessage,
               {Tr(TextId::RosterProblems,
                   {PathText(arguments.table), std::to_string(plan.problemCount)})})
         << "\n";
    for (const ImportProblem& problem : plan.problems) {
      const std::string line = std::to_string(problem.line);
      err_ << (problem.column.empty()
                   ? Tr(TextId::RosterProblemAtLine, {line, problem.reason})
                   : Tr(TextId::RosterProblemAtCell, {line, problem.column, problem.reason}))
           << "\n";
    }
    // The list can be shorter than the count: with 120 problems counted and 100 listed, the line
    // tells of 20 more.
    if (plan.problemCount > plan.problems.size()) {
      err_ << Tr(TextId::RosterMoreProblems,
                 {std::to_string(plan.problemCount - plan.problems.size())})
           << "\n";
    }
    return kFailed;
  }
  // Onto given slots, every row has its slot: a table of another length is another table.
  if (arguments.onto && plan.rows != arguments.onto->size()) {
    err_ << Tr(TextId::RosterMessage,
               {Tr(TextId::RosterOntoCount, {PathText(arguments.table), std::to_string(plan.rows),
                                             std::to_string(arguments.onto->size())})})
         << "\n";
    return kFailed;
  }
  const std::size_t count = plan.changes.size();
  // Checked before the session is made, so a table that changes nothing leads to no save.
  if (count == 0) {
    out_ << Tr(TextId::RosterNothingToSave) << "\n";
    return Reported() ? kDone : kFailed;
  }

  // A dry run ends here, ahead of the session; the file was opened for reading only and could not
  // take a save.
  if (arguments.dryRun) {
    for (const ImportChange& change : plan.changes) Print(change);
    out_ << Tr(TextId::RosterDryRun, {std::to_string(count)}) << "\n";
    return Reported() ? kDone : kFailed;
  }

  // One session for the run: the file is backed up once, before the first write. A standard
  // output that fails (a pipe closed early) stops no save: the report is what is lost, and
  // that is said at the end.
  SaveSession session(*file, clock_);
  for (std::size_t i = 0; i < count; ++i) {
    const ImportChange& change = plan.changes[i];
    try {
      // Each character is a save of its own. When one fails, those before it stay in the file,
      // which is why the messages below tell the saved from the unsaved.
      session.Save(change.slot, change.shown, change.values);
    } catch (const FileError& error) {
      // Pushes out the lines of the characters already saved, so that they come before the error
      // when both streams go to the same terminal.
      out_.flush();
      err_ << Tr(TextId::RosterMessage, {Tr(TextId::RosterSaveFailed, {Who(change), error.what()})})
           << "\n";
      if (i > 0) {
        err_ << Tr(TextId::RosterSavedBefore, {std::to_string(i), List(plan.changes, 0, i)})
             << "\n";
      }
      // With 5 changes and a failure at i = 2, changes 0 and 1 are listed as saved and 5 - 2 - 1 =
      // 2 as not saved. The failed one is in neither list, as the message above names it.
      if (i + 1 < count) {
        err_ << Tr(TextId::RosterNotSavedAfter,
                   {std::to_string(count - i - 1), List(plan.changes, i + 1, count)})
             << "\n";
      }
      return kFailed;
    }
    // Printed only after Save has returned, so a line in the report stands for a character that
    // was saved.
    Print(change);
  }
  out_ << Tr(TextId::RosterSaved, {std::to_string(count)}) << "\n";
  if (Reported()) return kDone;
  // The report is lost but the saves are made. This says so on err_, lest the failing exit code
  // lead the player to think nothing was saved.
  err_ << Tr(TextId::RosterSavedAll, {std::to_string(count)}) << "\n";
  return kFailed;
}

int RosterCommand::Backups(const RosterArguments& arguments) {
  // Backups are looked up for the file Locate settles on, so when the game uses its own copy, the
  // backups listed are that copy's.
  const std::filesystem::path game = GameFile::Locate(arguments.file, arguments.realFile, err_);
  const std::vector<BackupEntry> entries = BackupCatalog::List(game);
  if (entries.empty()) {
    out_ << Tr(TextId::RosterNoBackups, {PathText(game)}) << "\n";
    return Reported() ? kDone : kFailed;
  }
  for (const BackupEntry& entry : entries) {
    out_ << BackupCatalog::TimeText(entry) << "  " << PathText(entry.path)
         << (entry.oldest ? Tr(TextId::RosterOldestBackup) : "") << "  "
         << BackupCatalog::DifferenceText(entry) << "\n";
  }
  out_.flush();
  if (!out_) throw FileError(std::string(Tr(TextId::RosterBackupsNotWritten)));
  return kDone;
}

int RosterCommand::Diff(const RosterArguments& arguments) {
  // Reads one side whole into memory, each through Locate, so either side may turn out to be the
  // game's copy.
  const auto read = [&](const std::filesystem::path& given) {
    const std::filesystem::path path = GameFile::Locate(given, arguments.realFile, err_);
    std::string reason;
    std::optional<std::vector<std::uint8_t>> bytes = FileBackup::ReadWhole(path, reason);
    if (!bytes) throw FileError(Tr(TextId::RosterDiffUnreadable, {PathText(path), reason}));
    // A file that ends before the slot area does is refused here, before the comparison gets it. A
    // longer one is accepted.
    if (bytes->size() < static_cast<std::size_t>(layout::kSlotAreaEnd)) {
      throw FileError(Tr(TextId::RosterDiffTooShort, {PathText(path), std::to_string(bytes->size()),
                                                      std::to_string(layout::kSlotAreaEnd)}));
    }
    return std::move(*bytes);
  };
  const std::vector<std::uint8_t> from = read(arguments.file);
  const std::vector<std::uint8_t> to = read(arguments.other);
  const Language names = NamesOf(arguments);
  // Worked out for --csv as well, since the exit code at the end depends on it.
  const std::vector<CharacterDifference> differences = FileComparison::Between(from, to, names);
  if (arguments.csv) {
    out_ << FileComparison::Table(from, to, names);
  } else {
    for (const CharacterDifference& difference : differences) {
      out_ << FileComparison::Line(difference) << "\n";
    }
    // Only the plain listing mentions bytes outside the characters, and they have no part in the
    // exit code.
    if (FileComparison::OutsideDiffers(from, to)) out_ << Tr(TextId::DiffOutside) << "\n";
  }
  // A report that did not get through gives kTrouble, not an answer about the files.
  if (!Reported()) return kTrouble;
  return FileComparison::ShownDiffer(differences) ? kDiffer : kSame;
}

int RosterCommand::Restore(const RosterArguments& arguments) {
  const std::filesystem::path game = GameFile::Locate(arguments.file, arguments.realFile, err_);
  const std::string file = PathText(game);
  const std::string copy = PathText(arguments.copy);
  // The copy is looked at first and the player told what it holds; a refused copy is refused by
  // the restore itself, with its reason.
  const BackupEntry entry = BackupCatalog::Describe(game, arguments.copy);
  // A copy with a refusal gets no summary; the restore further down refuses it with the reason.
  if (entry.refusal.empty()) out_ << RestoreTexts::Summary(entry) << "\n";
  // Stops before anything is written. Flushing out_ first puts the summary ahead of the doubt it
  // explains, and --force goes on past this point.
  if (BackupCatalog::Doubtful(entry) && !arguments.force) {
    out_.flush();
    err_ << Tr(TextId::RosterMessage,
               {Tr(TextId::RosterRestoreDoubted, {RestoreTexts::Doubt(entry)})})
         << "\n";
    return kFailed;
  }
  const RestoreResult result = BackupRestore::Restore(game, arguments.copy, clock_);
  switch (result.kind) {
    case RestoreResult::Kind::AlreadySame:
      out_ << Tr(TextId::RosterRestoreSame, {file, copy}) << "\n";
      break;
    case RestoreResult::Kind::Made:
      out_ << Tr(TextId::RosterRestoreMade, {file, copy}) << "\n";
      break;
    case RestoreResult::Kind::Written:
      // An empty before leaves no path to name for what the file held earlier, so a text without
      // that third path is chosen.
      out_ << (result.before.empty()
                   ? Tr(TextId::RosterRestoredOverEmpty, {copy, file})
                   : Tr(TextId::RosterRestored, {copy, file, PathText(result.before)}))
           << "\n";
      break;
  }
  // The restore is made either way; a lost report must not read as success.
  return Reported() ? kDone : kFailed;
}

}  // namespace san8
