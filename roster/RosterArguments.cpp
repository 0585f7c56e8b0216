/*
 * Turns the argument list into a RosterArguments value or throws UsageError with the text to show.
 * Parse looks for a help request first, then reads the command from the first argument, then sorts
 * the rest into options and file names. Only after that loop is the number of files checked
 * against the command and each file put in its field. An option is matched together with the
 * command it belongs to, so the command has to be known before the loop.
 */
#include "RosterArguments.h"

#include <algorithm>

#include "CharacterFileAccess.h"
#include "FileError.h"
#include "Texts.h"
#include "UsageError.h"

namespace san8 {

namespace {

// A lone "-" is no option and so counts as a file name.
bool IsOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// "3,7,9": slots, each once, in order.
std::vector<std::int32_t> Slots(const std::string& list) {
  std::vector<std::int32_t> slots;
  std::size_t start = 0;
  // The bound is inclusive so that the empty item after a last comma is seen and refused: in "3,"
  // the second item starts at 2, the length. An empty list is refused the same way.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, end - start);
    // -1 marks a bad item and sticks, since each further step needs slot >= 0: "1x2" goes 1, -1,
    // -1. The limit of three characters keeps the number at 999 or less, so it cannot overflow.
    int slot = item.empty() || item.size() > 3 ? -1 : 0;
    for (char c : item) slot = c >= '0' && c <= '9' && slot >= 0 ? slot * 10 + (c - '0') : -1;
    if (slot < 0 || slot >= layout::kSlotCount) {
      throw UsageError(Tr(TextId::RosterBadOntoSlot, {item}));
    }
    // Numbers are compared, not text, so "7,07" is a repeat.
    if (std::find(slots.begin(), slots.end(), slot) != slots.end()) {
      throw UsageError(Tr(TextId::RosterRepeatedOntoSlot, {item}));
    }
    slots.push_back(slot);
    start = end + 1;
  }
  return slots;
}

}  // namespace

std::string RosterArguments::Usage() { return std::string(Tr(TextId::RosterUsage)); }

std::string RosterArguments::Help() { return Usage() + std::string(Tr(TextId::RosterHelp)); }

RosterArguments RosterArguments::Parse(const std::vector<std::string>& args) {
  RosterArguments parsed;
  // Help wins over every other mistake on the line, because parsed still holds the default
  // command, Help. After "--" the same words are file names.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return parsed;
  }
  if (args.empty()) throw UsageError(std::string(Tr(TextId::RosterNoCommand)));

  const std::string& command = args[0];
  if (command == "export") {
    parsed.command = Command::Export;
  } else if (command == "import") {
    parsed.command = Command::Import;
  } else if (command == "backups") {
    parsed.command = Command::Backups;
  } else if (command == "restore") {
    parsed.command = Command::Restore;
  } else if (command == "diff") {
    parsed.command = Command::Diff;
  } else {
    throw UsageError(Tr(TextId::RosterUnknownCommand, {command}));
  }
  const bool exporting = parsed.command == Command::Export;
  const bool importing = parsed.command == Command::Import;
  const bool comparing = parsed.command == Command::Diff;

  std::vector<std::string> files;
  bool options = true;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && exporting && (arg == "-o" || arg == "--output")) {
      // The next argument is taken as the name even if it starts with a dash, whereas --onto below
      // refuses one that looks like an option.
      if (i + 1 >= args.size()) throw UsageError(Tr(TextId::RosterNoOutputName, {arg}));
      if (parsed.output) throw UsageError(std::string(Tr(TextId::RosterOneOutput)));
      parsed.output = PathFromText(args[++i]);
    } else if (options && importing && arg == "--onto") {
      if (i + 1 >= args.size() || IsOption(args[i + 1])) {
        throw UsageError(Tr(TextId::RosterNoOntoSlots, {arg}));
      }
      parsed.onto = Slots(args[++i]);
    } else if (options && importing && arg == "--dry-run") {
      parsed.dryRun = true;
    } else if (options && comparing && arg == "--csv") {
      parsed.csv = true;
    } else if (options && (exporting || importing || comparing) && arg == "--traditional") {
      parsed.traditional = true;
    } else if (options && parsed.command == Command::Restore && arg == "--force") {
      parsed.force = true;
    } else if (options && arg == "--real-file") {
      parsed.realFile = true;
    } else if (options && IsOption(arg)) {
      // An option of another command ends here too: "export --force" is unknown, as --force is
      // matched only for restore.
      throw UsageError(Tr(TextId::RosterUnknownOption, {command, arg}));
    } else {
      files.push_back(arg);
    }
  }

  const bool oneFile = exporting || parsed.command == Command::Backups;
  const std::size_t wanted = oneFile ? 1 : 2;
  if (files.size() < wanted) {
    throw UsageError(oneFile     ? Tr(TextId::RosterNoGameFile, {command})
                     : importing ? std::string(Tr(TextId::RosterImportNeedsTwo))
                     : comparing ? std::string(Tr(TextId::RosterDiffNeedsTwo))
                                 : std::string(Tr(TextId::RosterRestoreNeedsTwo)));
  }
  // files[wanted] is the first name too many, the one to show.
  if (files.size() > wanted) throw UsageError(Tr(TextId::RosterExtraArgument, {files[wanted]}));
  parsed.file = PathFromText(files[0]);
  if (importing) parsed.table = PathFromText(files[1]);
  if (parsed.command == Command::Restore) parsed.copy = PathFromText(files[1]);
  if (comparing) parsed.other = PathFromText(files[1]);
  return parsed;
}

}  // namespace san8
