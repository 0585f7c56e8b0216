#include "FontChoice.h"

namespace san8::form {

FontChoice FontChoice::Of(FontRole role) {
  switch (role) {
    case FontRole::Song12:
      return {"宋体", 12, false, false, "SimSun", CharacterSet::ChineseSimplified};
    case FontRole::Song12Underlined:
      return {"宋体", 12, false, true, "SimSun", CharacterSet::ChineseSimplified};
    case FontRole::WindowFont:
      return {"MS Sans Serif", 11, true, false, "", CharacterSet::Default};
    case FontRole::StatusBar:
      return {};
    case FontRole::AboutForm:
      return {"MS Sans Serif", 11, false, false, "", CharacterSet::Default};
    case FontRole::AboutHeading:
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
