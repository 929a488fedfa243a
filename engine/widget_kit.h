#pragma once
// Engine-internal: what the widget kit's files share. The pieces every widget is drawn from, the
// making of a widget, and the state each file forgets when the kit is reset.

#include <memory>
#include <string>

#include "engine/display.h"
#include "engine/widget.h"

namespace engine::widget_kit {

inline GroupPtr asGroup(const std::shared_ptr<DisplayObject>& o) {
    return std::static_pointer_cast<Group>(o);
}

inline void topLeft(DisplayObject& o) { o.anchorX = 0, o.anchorY = 0; }

// The nine pieces of a theme part stretched over w x h (top-left at 0, 0). Corners keep their
// size; a box too small for them shrinks them evenly.
GroupPtr nineSlice(const GroupPtr& parent, const Theme& theme, const std::string& partName,
                   double w, double h, double u);
// A part's centre piece at the part's own size; null when the theme lacks the part.
ImagePtr partImage(const GroupPtr& parent, const Theme& theme, const std::string& partName,
                   double u);
double partHeight(const Theme& theme, const std::string& partName, double u);
// Icon n of the theme's icon sheet, size x size; null when there is no such icon.
ImagePtr iconImage(const GroupPtr& parent, const Theme& theme, int n, double size);
TextPtr makeText(const GroupPtr& parent, const Theme& theme, const std::string& s, double size,
                 const Color& c);

// Widgets, themes and listeners belong to one run of the engine: the first widget or theme
// arranges for the kit to be reset when the engine shuts down.
void forgetAtShutdown();

// A widget of kind T placed in parent (the stage when null) and built from its options.
template <class T, class Options>
std::shared_ptr<T> makeBuilt(const GroupPtr& parent, const Options& o) {
    auto w = std::make_shared<T>();
    (parent ? parent : display::stage())->insert(w);
    w->setup(o.name, o.theme, o.scale);
    w->build(o);
    return w;
}

// Keeps a widget alive through a handler that may remove it.
template <class T>
std::shared_ptr<T> hold(T* w) {
    return std::static_pointer_cast<T>(w->ptr());
}

// Each file's share of widget::resetWidgets.
void forgetThemes();
void forgetTextInput();
void forgetConfirm();

}  // namespace engine::widget_kit
