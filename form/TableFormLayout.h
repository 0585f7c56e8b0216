#pragma once

#include <string>
#include <vector>

#include "ControlEntry.h"
#include "FontRole.h"

namespace san8::form {

// The window of 人物总表: a filter by name and by skill with the count shown, the table of every
// character, and 批量修改…, 导出所选人物…, 导入人物… for the rows chosen. A window of its own
// beside the main one; it grows with its frame, the table taking the room.
class TableFormLayout {
 public:
  static constexpr const char* kWindowName = "Table_Form";
  static constexpr const char* kFilterName = "FilterBox";
  static constexpr const char* kSkillFilterName = "SkillFilter";
  static constexpr const char* kCountName = "RowCount";
  static constexpr const char* kTableName = "TableGrid";
  static constexpr const char* kBatchName = "BatchButton";
  static constexpr const char* kExportName = "ExportButton";
  static constexpr const char* kImportName = "ImportButton";
  static constexpr const char* kHistoryName = "HistoryButton";
  static constexpr int kWidth = 900;
  static constexpr int kHeight = 520;
  static constexpr int kMargin = 8;
  static constexpr int kRowHeight = 24;
  static constexpr FontRole kFont = FontRole::Song12;

  static std::string Title();
  // The table's headings: 位置, 姓名, 字, the abilities, 技能, the tactics.
  static std::vector<std::string> Headers();
  static std::vector<ControlEntry> Controls();
  static std::vector<std::string> TabOrder();
};

}  // namespace san8::form
