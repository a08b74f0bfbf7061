/*
 * Turns a topic number into the path of an HTML page, asking the disk for the numbered page and
 * answering with the contents page when it is absent or cannot be checked.
 */
#include "shell/vlmHelpTopics.h"

#include <filesystem>
#include <system_error>

std::string vlmHelpTopics::PagePath(const std::string& programFolder, std::int32_t topic) {
    const std::filesystem::path folder = std::filesystem::path(programFolder) / "help";
    const std::filesystem::path contents = folder / "index.html";
    if (topic <= kContents) return contents.string();
    const std::filesystem::path page = folder / (std::to_string(topic) + ".html");
    std::error_code error;
    return std::filesystem::is_regular_file(page, error) ? page.string() : contents.string();
}
