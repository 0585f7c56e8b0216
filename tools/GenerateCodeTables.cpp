// Generates the two code tables into a folder and reports how many period names survive
// Big5 → GBK → Big5 (shown, typed again as shown, saved) after each rule.
//
//   san8-codetables <names.tsv> <output folder> [OpenCC config folder]

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "CodeTableGenerator.h"
#include "NameList.h"
#include "OpenccScriptConverter.h"

#ifndef SAN8_OPENCC_CONFIG_DIR
// Used when no third argument is given; a build may define its own path instead.
#define SAN8_OPENCC_CONFIG_DIR "/usr/share/opencc"
#endif

namespace {

// Joins the candidates as in "發 3，髮 1". The order is that of the map's UTF-8 keys, not of the
// counts.
std::string Uses(const san8::CodeTableGenerator::NameChoice& choice) {
  std::string text;
  for (const auto& [ch, n] : choice.uses) {
    if (!text.empty()) text += "，";
    text += ch + " " + std::to_string(n);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] counts as well, so this accepts two or three arguments. Wrong usage exits with 2, a
  // failure during the work with 1.
  if (argc < 3 || argc > 4) {
    std::cerr << "用法：" << argv[0] << " <人名表.tsv> <输出文件夹> [OpenCC 配置文件夹]\n";
    return 2;
  }
  try {
    const san8::NameList names = san8::NameList::Read(argv[1]);
    const std::filesystem::path output = argv[2];
    // The generator keeps a reference to this converter, so it must be declared first and outlive
    // the generator.
    const san8::OpenccScriptConverter script(argc == 4 ? argv[3] : SAN8_OPENCC_CONFIG_DIR);
    const san8::CodeTableGenerator generator(script);

    // The rules change this one set in place, so each count has to be taken before the next rule
    // runs. PreferNameForms must precede ShowOwnFormsThatComeBack, which relies on the final GBK →
    // Big5 entries.
    san8::CodeTableSet tables = generator.Generate();
    const auto before = generator.CountRoundTrips(tables, names);
    const auto choices = generator.PreferNameForms(tables, names);
    const auto afterNames = generator.CountRoundTrips(tables, names);
    const auto ownForms = generator.ShowOwnFormsThatComeBack(tables);
    const auto after = generator.CountRoundTrips(tables, names);

    // Output starts only after every rule has finished, so an unreadable name list or OpenCC
    // configuration leaves the folder untouched. An existing folder is no error.
    std::filesystem::create_directories(output);
    tables.WriteTo(output);

    for (const auto& choice : choices) {
      if (choice.chosen != choice.scriptChoice) {
        std::cout << "按人名改选：" << choice.simplified << " → " << choice.chosen << "（原为 "
                  << choice.scriptChoice << "；" << Uses(choice) << "）\n";
      }
    }
    std::cout << "一简对多繁的字 " << choices.size() << " 个\n";
    std::cout << "简体转回后不是原字、改为显示原字的 Big5 字 " << ownForms.size() << " 个：";
    for (const auto& form : ownForms) {
      std::cout << form.character << "（" << form.simplified << "→" << form.savedAs << "）";
    }
    std::cout << "\n";
    // One held figure serves all three stages, because it depends on the names and the Big5 codec
    // and not on the tables.
    std::cout << "Big5 可表示的人名（全名与字）" << before.held << " 个，Big5 → GBK → Big5 后不变："
              << "只按 OpenCC " << before.back << " 个，按人名用字后 " << afterNames.back
              << " 个，再显示原字后 " << after.back << " 个\n";
    if (!after.lost.empty()) {
      std::cout << "仍不能原样转回的人名：";
      for (const auto& name : after.lost) std::cout << name << " ";
      std::cout << "\n";
    }
    std::cout << "码表已写入 " << output.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "错误：" << e.what() << "\n";
    return 1;
  }
  return 0;
}
