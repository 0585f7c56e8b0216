#include "FontChoice.h"

#include "Language.h"

namespace san8::form {

FontChoice FontChoice::Of(FontRole role) {
  // The traditional window takes the fonts a Taiwanese system has in their place, in Big5.
  const bool traditional = CurrentLanguage() == Language::Traditional;
  switch (role) {
    case FontRole::Song12:
    case FontRole::Song12Underlined: {
      const bool underline = role == FontRole::Song12Underlined;
      if (traditional)
        return {"新細明體", 12, false, underline, "PMingLiU", CharacterSet::ChineseTraditional};
      return {"宋体", 12, false, underline, "SimSun", CharacterSet::ChineseSimplified};
    }
    case FontRole::WindowFont:
      return {"MS Sans Serif", 11, true, false, "", CharacterSet::Default};
    case FontRole::StatusBar:
      return {};
    case FontRole::AboutForm:
      return {"MS Sans Serif", 11, false, false, "", CharacterSet::Default};
    case FontRole::AboutHeading:
      if (traditional)
        return {"標楷體", 21, false, false, "DFKai-SB", CharacterSet::ChineseTraditional};
      return {"华文行楷", 21, false, false, "STXingkai", CharacterSet::ChineseSimplified};
  }
  return {};
}

std::vector<std::string> FontChoice::StandIns(CharacterSet set) {
  switch (set) {
    case CharacterSet::ChineseSimplified:
      // 宋体 and its fixed-pitch twin first: the look the window is drawn for.
      return {"SimSun", "NSimSun", "Microsoft YaHei", "SimHei", "DengXian", "KaiTi", "FangSong"};
    case CharacterSet::ChineseTraditional:
      return {"PMingLiU", "MingLiU", "Microsoft JhengHei", "DFKai-SB"};
    case CharacterSet::Default:
      break;
  }
  return {};
}

}  // namespace san8::form
