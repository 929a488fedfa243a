#pragma once
// Module `strings`: the app's one place for constants, in families a file includes one by one:
//   app/setting_ids.h  the integer id families (settings, rules, statistics, options, codes)
//   app/scene_ids.h    the scenes' ids and transitions
//   app/texts.h        every text a player sees
//   app/image_paths.h  the image paths
//   app/colors.h       the colour tables
//   app/names.h        fonts, widget styles, touch phases, files and the settings file's keys
// Include the families a file uses; this header, all of them, is for the few that use every one.
// The static tables (rules, statistics, achievements, option lists, countries) are records
// (app/records.h); their fixed content is built by strings.cpp.
#include "app/colors.h"
#include "app/image_paths.h"
#include "app/names.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"

namespace bj {

// Module load: gives the static tables of app/records.h their fixed content
// (captions, option lists, ranges, achievements, countries, menus), their
// values at 0, and builds countryName from country.
void loadStrings();

}  // namespace bj
