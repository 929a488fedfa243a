#pragma once
// The screens of logging in: the login menu (social network or custom account), the
// custom-account screen (log in or create), the custom login form, account creation, and the
// country chooser that follows a login of a player without a country. Each is a Screen of the
// frame; registerOnlineScreens() registers them under their scene ids.
#include <functional>
#include <string>
#include <vector>

#include "engine/widget.h"
#include "screens/frame.h"

namespace bj {

void registerOnlineScreens();

class LoginMenu : public Screen {
public:
    LoginMenu();

protected:
    void build() override;
};

class LoginCustom : public Screen {
public:
    LoginCustom();

protected:
    void build() override;
};

class Login : public Screen {
public:
    Login();

protected:
    void build() override;
    void onBack() override;

private:
    void logIn();
    engine::TextFieldPtr username_, password_;
};

class CreateAccount : public Screen {
public:
    CreateAccount();

protected:
    void build() override;
    void onBack() override;

private:
    void create();
    engine::TextFieldPtr username_, password_, repeat_;
};

class ChooseCountry : public Screen {
public:
    ChooseCountry();

protected:
    void build() override;
    void entered() override;
    void leaving() override;
    void onBack() override;

private:
    void buildList();
    void addEntry(int entry, double flagLeft, double y);
    void choose(int countryId);
    engine::ScrollViewPtr list_;
    bool slidIn_ = false;
};

// The pieces every login screen shares.
namespace login_screen {
// The small line at the bottom of the screen (size 30).
void bottomLine(const engine::GroupPtr& view, const std::string& text);
// A round button of the login screens (400 x 100, text size 60, the image at 0.7) whose press
// brings it to the front and whose release, wherever the finger is lifted, acts.
engine::GroupPtr roundButton(const engine::GroupPtr& view, const std::string& name,
                             const std::string& text, const std::string& image,
                             std::function<void()> onRelease, double rotation = 0);
// Hides the text fields during a request (native fields would float above the loading layer).
void hideFields(const std::vector<engine::TextFieldPtr>& fields);
// Shows the fields again, those still on the screen: the reply may come after it has gone.
std::function<void()> fieldsBack(const std::vector<engine::TextFieldPtr>& fields);
// Closes the keyboard.
void closeKeyboard();
}  // namespace login_screen

}  // namespace bj
