#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include "MessageBoxQuestions.h"

namespace san8::test {

// Answers the questions about unsaved changes in place of the box, from a list, and records
// what the window showed when it asked. A question with no answer left fails the test and is
// answered Cancel, so nothing is dropped or written by surprise. Every other question, and this
// one while `answering` is off, is asked in the window's own box.
class AnsweringQuestion : public MessageBoxQuestions {
 public:
  using MessageBoxQuestions::MessageBoxQuestions;

  struct Asked {
    QString name;
    QString windowTitle;  // the window's, while it asked
    QString status;
  };

  UnsavedAnswer AskUnsaved(const std::string& name) override {
    if (!answering) return MessageBoxQuestions::AskUnsaved(name);
    const QString characterName = QString::fromStdString(name);
    QWidget* window = parent();
    Asked asked{characterName, QString(), QString()};
    if (window != nullptr) {
      asked.windowTitle = window->windowTitle();
      if (auto* bar = window->findChild<QStatusBar*>()) asked.status = bar->currentMessage();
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

  bool answering = true;
  std::vector<UnsavedAnswer> answers;
  std::vector<Asked> questions;
};

}  // namespace san8::test
