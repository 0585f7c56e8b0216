// 批量修改's dialog worked as a player works it: Tab to a list, the arrows and Space to tick
// skills, 全选 for every tactic, a level chosen; the change read from it is what was ticked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "BatchDialog.h"
#include "BatchFormLayout.h"
#include "ScopedLanguage.h"

namespace san8::test {
namespace {

using form::BatchFormLayout;

template <class T>
T* Find(QWidget& dialog, const char* name) {
  auto* found = dialog.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) ADD_FAILURE() << "no " << name;
  return found;
}

TEST(BatchDialogTest, SkillsTickedByKeysAndEveryTacticByTickAllMakeTheChange) {
  const ScopedLanguage simplified(Language::Simplified);
  BatchDialog dialog(3);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_TRUE(dialog.Change().Empty());

  // Ability, how, value, 加上/去掉, then the skills' list.
  for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  auto* skills = Find<QListWidget>(dialog, BatchFormLayout::kSkillName);
  ASSERT_EQ(QApplication::focusWidget(), skills);
  ASSERT_EQ(skills->count(), 22);
  QTest::keyClick(skills, Qt::Key_Space);  // 猛将
  QTest::keyClick(skills, Qt::Key_Down);
  QTest::keyClick(skills, Qt::Key_Down);
  QTest::keyClick(skills, Qt::Key_Space);  // 智略
  EXPECT_EQ(dialog.Change().Text(), "技能 +猛将 +智略");
  QTest::keyClick(skills, Qt::Key_Space);  // 智略 again: cleared
  EXPECT_EQ(dialog.Change().Text(), "技能 +猛将");

  auto* level = Find<QComboBox>(dialog, BatchFormLayout::kLevelName);
  level->setCurrentIndex(6);
  QTest::mouseClick(Find<QPushButton>(dialog, BatchFormLayout::kTacticsAllName), Qt::LeftButton);
  EXPECT_EQ(dialog.Change().Text(), "技能 +猛将；战法 全部 → 极");
  // 全选 with all ticked clears them.
  QTest::mouseClick(Find<QPushButton>(dialog, BatchFormLayout::kTacticsAllName), Qt::LeftButton);
  EXPECT_EQ(dialog.Change().Text(), "技能 +猛将");

  // 全选 with one ticked ticks the rest; 去掉 removes them all.
  QTest::mouseClick(Find<QPushButton>(dialog, BatchFormLayout::kSkillsAllName), Qt::LeftButton);
  Find<QComboBox>(dialog, BatchFormLayout::kSkillHowName)->setCurrentIndex(1);
  EXPECT_EQ(dialog.Change().Text(), "技能 －全部");
}

}  // namespace
}  // namespace san8::test
