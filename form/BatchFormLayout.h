#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ControlEntry.h"
#include "FontRole.h"

namespace san8::form {

// The dialog of 批量修改…: for the characters chosen in the table, an ability (or all four) set
// to a value or filled, the skills ticked added or removed, the tactics ticked set to a level;
// 全选 under each list; 修改 and 取消. Each drop-down starts at its first item (不改, 设为, 加上,
// 未), nothing ticked.
class BatchFormLayout {
 public:
  static constexpr const char* kWindowName = "Batch_Form";
  static constexpr const char* kAbilityName = "BatchAbility";
  static constexpr const char* kAbilityHowName = "BatchAbilityHow";
  static constexpr const char* kValueName = "BatchAbilityValue";
  static constexpr const char* kSkillName = "BatchSkill";
  static constexpr const char* kSkillHowName = "BatchSkillHow";
  static constexpr const char* kTacticName = "BatchTactic";
  static constexpr const char* kLevelName = "BatchLevel";
  static constexpr const char* kSkillsAllName = "BatchSkillsAll";
  static constexpr const char* kTacticsAllName = "BatchTacticsAll";
  static constexpr const char* kOkName = "BatchOk";
  static constexpr const char* kCancelName = "BatchCancel";
  static constexpr int kWidth = 460;
  static constexpr int kHeight = 376;
  static constexpr FontRole kFont = FontRole::Song12;

  static std::string Title();
  // Every control, in the dialog; the heading names how many characters change.
  static std::vector<ControlEntry> Controls(std::size_t characters);
  static std::vector<std::string> TabOrder();
};

}  // namespace san8::form
