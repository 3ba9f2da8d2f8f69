#pragma once
// The application object of a command that writes a file and opens no window
// ("zorbelin fiche", "zorbelin bilan"), quiet wherever it is run from.

#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <memory>

namespace ui {

class CommandApplication {
  public:
    // program: argv[0]. Qt is given none of the teacher's arguments, which it
    // could take for its own.
    explicit CommandApplication(char* program);
    ~CommandApplication();
    CommandApplication(const CommandApplication&) = delete;
    CommandApplication& operator=(const CommandApplication&) = delete;

  private:
    // Made before the application, removed after it.
    std::unique_ptr<QTemporaryDir> runtime_;
    int argc_ = 1;
    std::array<char*, 2> argv_;
    QGuiApplication application_;
};

}  // namespace ui
