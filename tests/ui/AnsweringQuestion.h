#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include "UnsavedQuestion.h"

namespace san8::test {

// Answers the questions about unsaved changes in place of the box, from a list, and records
// what the window showed when it asked. A question with no answer left fails the test and is
// answered Cancel, so nothing is dropped or written by surprise.
class AnsweringQuestion : public UnsavedQuestion {
 public:
  struct Asked {
    QString name;
    QString windowTitle;  // the window's, while it asked
    QString status;
  };

  UnsavedAnswer Ask(QWidget* parent, const QString& characterName) override {
    Asked asked{characterName, QString(), QString()};
    if (parent != nullptr) {
      asked.windowTitle = parent->windowTitle();
      if (auto* bar = parent->findChild<QStatusBar*>()) asked.status = bar->currentMessage();
    }
    questions.push_back(asked);
    if (answers.empty()) {
      ADD_FAILURE() << "asked about unsaved changes of " << characterName.toStdString()
                    << " unexpectedly";
      return UnsavedAnswer::Cancel;
    }
    const UnsavedAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }

  std::vector<UnsavedAnswer> answers;
  std::vector<Asked> questions;
};

}  // namespace san8::test
