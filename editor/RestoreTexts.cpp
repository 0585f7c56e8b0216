/*
 * Turns a backup entry, and after a restore its result, into sentences for the player. Summary
 * does most of the work: it sets what the copy holds against the file as it is now, and Question
 * puts that after the time from When. Named and Differs fill a list row and let the purpose choose
 * the wording.
 */
#include "RestoreTexts.h"

#include <algorithm>
#include <vector>

#include "CharacterFileAccess.h"
#include "FileComparison.h"
#include "FileError.h"
#include "Texts.h"

namespace san8 {

namespace {

// How many names of differing characters a summary spells out.
constexpr std::size_t kNamesShown = 10;

std::string Count(std::uintmax_t n) { return std::to_string(n); }

// "刘备、关羽、张飞", the first kNamesShown and "等" after them.
std::string Names(const std::vector<std::string>& names) {
  std::string text;
  const std::size_t shown = std::min(names.size(), kNamesShown);
  for (std::size_t i = 0; i < shown; ++i)
    text += (i > 0 ? std::string(Tr(TextId::ListSeparator)) : "") + names[i];
  // With 12 names, 10 are spelled out and RestoreNamesMore closes the list; with exactly 10 the
  // text stays plain.
  return names.size() > shown ? Tr(TextId::RestoreNamesMore, {text}) : text;
}

}  // namespace

std::string RestoreTexts::When(const BackupEntry& entry) {
  const std::string time = BackupCatalog::TimeText(entry);
  return entry.oldest ? Tr(TextId::RestoreOldest, {time}) : time;
}

std::string RestoreTexts::Named(const BackupEntry& entry, BackupChoice::Purpose purpose) {
  return purpose == BackupChoice::Purpose::Compare ? PathText(entry.path) : When(entry);
}

std::string RestoreTexts::Differs(const BackupEntry& entry, BackupChoice::Purpose purpose) {
  // Only a single difference can be described field by field; with none or several, the general
  // text serves History too.
  if (purpose == BackupChoice::Purpose::History && entry.differences.size() == 1) {
    return FileComparison::What(entry.differences.front());
  }
  return BackupCatalog::DifferenceText(entry);
}

std::string RestoreTexts::Summary(const BackupEntry& entry) {
  if (!entry.refusal.empty()) return Tr(TextId::RestoreUnusable, {entry.refusal});
  const std::string holds = entry.characters == 0
                                ? std::string(Tr(TextId::RestoreNoCharacters))
                                : Tr(TextId::RestoreHolds, {Count(entry.characters)});
  std::string text;
  // Tested first because fileSize has no value when the file is gone, and the damaged branch reads
  // it.
  if (!entry.fileSize) {
    text = Tr(TextId::RestoreFileGone, {holds});
  } else if (BackupCatalog::FileDamaged(entry)) {
    text = Tr(TextId::RestoreFileDamaged,
              {holds, Count(*entry.fileSize), Count(layout::kSlotAreaEnd)});
  } else if (entry.characters == 0) {
    // For a copy without characters the differing ones are only counted, not named.
    text = entry.differing.empty()
               ? Tr(TextId::RestoreEnd, {holds})
               : Tr(TextId::RestoreAllGo, {holds, Count(entry.differing.size())});
  } else if (entry.differing.empty()) {
    // Equal characters do not mean equal files: otherBytesDiffer tells apart a copy that differs
    // elsewhere.
    text = Tr(entry.otherBytesDiffer ? TextId::RestoreOtherBytes : TextId::RestoreSame, {holds});
  } else {
    text = Tr(TextId::RestoreDiffering,
              {holds, Count(entry.differing.size()), Names(entry.differing)});
  }
  if (entry.headerDiffers) text += Tr(TextId::RestoreOtherHeader);
  // A damaged file is left out here because its sentence above has already given the size.
  if (entry.fileSize && !BackupCatalog::FileDamaged(entry) && *entry.fileSize != entry.size) {
    text += Tr(TextId::RestoreSizes, {Count(entry.size), Count(*entry.fileSize)});
  }
  return text;
}

std::string RestoreTexts::Doubt(const BackupEntry& entry) {
  // A copy with no characters and a differing header gets this reason alone.
  if (entry.characters == 0) return std::string(Tr(TextId::DoubtNoCharacters));
  if (entry.headerDiffers) return std::string(Tr(TextId::DoubtHeader));
  return {};
}

std::string RestoreTexts::Question(const BackupEntry& entry) {
  std::string keep(Tr(TextId::RestoreKeep));
  // A file that is gone gets no closing line, one of 0 bytes gets RestoreEmptyNow, and one with
  // content keeps RestoreKeep.
  if (!entry.fileSize) keep.clear();
  if (entry.fileSize && *entry.fileSize == 0) keep = Tr(TextId::RestoreEmptyNow);
  return Tr(TextId::RestoreQuestion, {When(entry), Summary(entry)}) +
         (keep.empty() ? "" : "\n" + keep);
}

std::string RestoreTexts::Done(const BackupEntry& entry, const RestoreResult& result) {
  switch (result.kind) {
    case RestoreResult::Kind::AlreadySame:
      return Tr(TextId::RestoreAlreadySame, {When(entry)});
    case RestoreResult::Kind::Made:
      return Tr(TextId::RestoreMade, {When(entry)});
    case RestoreResult::Kind::Written:
      break;
  }
  // Only a Written result gets here; before is empty when there is no earlier copy to name.
  if (result.before.empty()) return Tr(TextId::RestoreDoneEmpty, {When(entry)});
  return Tr(TextId::RestoreDone, {When(entry), PathText(result.before.filename())});
}

}  // namespace san8
