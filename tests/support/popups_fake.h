#pragma once
// A phone's popups, scripted: each request is kept with its answer for the test to give later.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/native.h"

namespace bj::test {

class ScriptedPopups : public engine::native::PhonePopups {
public:
    bool available = true;
    std::vector<std::pair<std::string, engine::native::PopupOptions>> shown;
    std::function<void(bool)> answer;
    bool canShowPopup(const std::string&) override { return available; }
    bool showPopup(const std::string& name, const engine::native::PopupOptions& o,
                   std::function<void(bool)> onDone) override {
        shown.emplace_back(name, o);
        answer = std::move(onDone);
        return true;
    }
};

}  // namespace bj::test
