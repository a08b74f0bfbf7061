#pragma once
// Where a help topic's page lies: the help pages are HTML files in the
// "help" folder of the program's data folder, each named by its topic
// number ("help/101.html"), the contents being "help/index.html". Plain
// C++, so the window only has to open the path it is given.

#include <cstdint>
#include <string>

namespace vlmHelpTopics {
inline constexpr std::int32_t kContents = 0;
inline constexpr std::int32_t kWhatsNew = 912;
inline constexpr std::int32_t kScoring = 930;
inline constexpr std::int32_t kGames = 1000;

// The page of `topic` under `programFolder`; the contents page for topic 0,
// a negative topic or one without a page (a custom game's own help id).
std::string PagePath(const std::string& programFolder, std::int32_t topic);
} // namespace vlmHelpTopics
