// The player's own casinos: a list of their names; a tapped row becomes the current casino, and
// New, Edit, Delete and PLAY act on it.

#include "app/names.h"
#include "app/records.h"
#include "app/texts.h"
#include "common/blocks.h"
#include "common/msg_box.h"
#include "common/utils.h"
#include "screens/casinos.h"
#include "screens/frame.h"
#include "store/casinos.h"
#include "store/stored_tables.h"

namespace bj {

using namespace engine;

namespace {

// Three things must stay in step: the ids in rows_, the items in list_ and the row number
// selected_. The list counts rows from 1, so row i belongs to rows_[i - 1], and 0 means that no
// row is selected.
class CustomCasino : public Screen {
public:
    CustomCasino()
        : Screen({.title = CUSTOM_CASINOS,
                  .help = HelpLink{.page = "customCasino", .title = CUSTOM_CASINOS},
                  .parent = {SCENE_CAREER_MODE, ANIM_SLIDE_DOWN, 300}}) {}

protected:
    void build() override {
        double w = bottomButtonUnit();
        auto blocked = [this] { return covered(); };
        const BottomButton buttons[] = {
            {.name = nameOf("new"), .caption = LBL_NEW, .onRelease = [this] { edit(1); }},
            {.name = nameOf("edit"),
             .caption = LBL_EDIT,
             .onRelease =
                 [this] {
                     // Edit and PLAY work on the current casino, so they need a selected row; New
                     // does not. Mode 1 opens the editor for a new casino, mode 2 for the selected
                     // one.
                     if (selected_) edit(2);
                 }},
            {.name = nameOf("delete"), .caption = LBL_DELETE, .onRelease = [this] { remove(); }},
            {.name = nameOf("play"),
             .caption = LBL_PLAY,
             .fontSize = 70,
             .onRelease =
                 [this] {
                     if (selected_) playCurrentCasino();
                 }},
        };
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            BottomButton b = buttons[i];
            b.x = w * double(i), b.width = w;
            addBottomButton(view(), b, blocked);
        }

        // Ids can have gaps, so each one up to the next id is looked up and the absent ones are
        // skipped. The rows end up in ascending order of id.
        for (int id = FIRST_CUSTOM_CASINO, last = getNextCasinoID(); id <= last; ++id) {
            auto entry = casinoList.find(id);
            if (entry != casinoList.end()) rows_.push_back(id);
        }
        ScreenRect s = fullScreen();
        list_ = widget::newList(
            view(), {.name = nameOf("list"),
                     .x = s.x - s.width / 2,
                     .y = 100 - Global.visakY,
                     .width = s.width,
                     .height = s.height - 200,
                     .textColor = engine::Color{Color.label.r, Color.label.g, Color.label.b, 1},
                     .theme = THEME_1,
                     .scale = 2.2,
                     .onSelect = [this](List&, int index) {
                         if (covered()) return;
                         select(index);
                     }});
        // The items must be in the list before a row can be marked, as the tick is set on an
        // existing item.
        showRows();

        // If a custom casino is already current, its settings are read and its row is only ticked,
        // without making it current again.
        if (Global.chosenCasino >= FIRST_CUSTOM_CASINO) {
            readCasinoSettings(Global.chosenCasino);
            auto row = std::find(rows_.begin(), rows_.end(), Global.chosenCasino);
            if (row != rows_.end()) mark(int(row - rows_.begin()) + 1);
        }
        // Reached without a tick when a career casino is current or the chosen id has no row. The
        // first row then becomes current; with no rows the current casino stays as it is.
        if (!selected_ && !rows_.empty()) select(1);
    }
    void entered() override { logEvent("Enter Custom Casino", 2); }

private:
    void showRows() {
        std::vector<ListItem> items;
        for (int id : rows_) items.push_back({casinoList[id].name});
        list_->setItems(items);
    }
    // The selected row shows a tick.
    void mark(int index) {
        // The old tick is cleared only if that row still exists in the list.
        if (selected_ >= 1 && selected_ <= list_->count()) list_->setItemIconR(selected_, 0);
        selected_ = index;
        if (index >= 1) list_->setItemIconR(index, icon::CHECKED);
    }
    // Needs an index from 1 to the number of rows. Ticking and making current go together here
    // because remove deletes the current casino but erases the ticked row.
    void select(int index) {
        mark(index);
        makeCasinoCurrent(rows_[std::size_t(index - 1)]);
    }
    void edit(int mode) {
        Global.editorMode = mode;
        moveTo({SCENE_CUSTOM_CASINO_EDITOR, ANIM_SLIDE_UP, 300});
    }
    void remove() {
        if (!selected_) return;
        // The name shown is that of the current casino, which is the ticked one.
        msgBox(ARE_YOU_SURE, LBL_DELETE + "\n '" + casinoSettings[CASINO_NAME].text + "' !",
               [this](int answer) {
                   if (answer != 1) return;
                   logEvent("Delete Custom Casino", 2);
                   deleteCasinoID(Global.chosenCasino);
                   readCasinoList();
                   info[INFO_LAST_CASINO] = 1;
                   updateInfo();
                   // With ids 101, 103, 104 and row 2 selected, 103 goes and 101, 104 remain. The
                   // selection is reset to 0 before the list is filled again, so the following
                   // select does not try to clear a tick by the old row number.
                   rows_.erase(rows_.begin() + (selected_ - 1));
                   selected_ = 0;
                   showRows();
                   // Nothing may play or save under the deleted id: with no row left the first
                   // career casino is current.
                   if (rows_.empty()) {
                       makeCasinoCurrent(1);
                   } else {
                       select(1);
                   }
               },
               {.height = 0.6, .width = 0.9});
    }

    ListPtr list_;
    std::vector<int> rows_;  // casino ids by row
    int selected_ = 0;
};

}  // namespace

std::unique_ptr<Scene> customCasino() { return std::make_unique<CustomCasino>(); }

}  // namespace bj
