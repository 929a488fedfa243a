#pragma once
// The one modal message box: a title, a text, and an OK button or a Yes/No question.
#include <functional>
#include <string>

namespace bj {

// True while a message box is up and for 500 ms after it closes; the table ignores taps and
// strokes while it is set.
extern bool porukaGore;

// The box's size as shares of the whole screen.
struct MsgBoxSize {
    double height = 0.55, width = 0.70;
    double centreX = 0.5;  // where the box's middle stands, as a share of the screen's width
};
// With OK as the third argument: one OK button that closes the box. An open box is closed first
// (and the loading layer removed).
// A native alert with one OK button.
void alert(const std::string& title, const std::string& text);

void msgBox(const std::string& title, const std::string& text, const std::string& ok,
            MsgBoxSize size = {});
// Yes/No: a press closes the box and then calls onAnswer with 1 (Yes) or 2 (No).
void msgBox(const std::string& title, const std::string& text,
            std::function<void(int answer)> onAnswer, MsgBoxSize size = {});
// Closes the box if one is open; clears Global.captured; porukaGore goes 500 ms later.
void closeConfirm();
bool isMsgBoxOpen();
// Forgets the flag and its tail timer (a restarted engine, tests).
void resetMsgBox();

}  // namespace bj
