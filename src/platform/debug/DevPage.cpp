/*
 * Builds a page by appending in call order: line and row write into whichever section was started
 * last.
 */
#include "platform/debug/DevPage.h"

#include <utility>

namespace plat {

void DevPage::section(std::string title, std::vector<std::string> columns) {
    m_sections.push_back({std::move(title), std::move(columns), {}});
}

DevPage::Section& DevPage::current() {
    if (m_sections.empty()) m_sections.push_back({}); // rows before any section: an untitled one
    return m_sections.back();
}

void DevPage::line(std::string text, Tone tone) {
    current().rows.push_back({{std::move(text)}, tone});
}

void DevPage::row(std::vector<std::string> cells, Tone tone) {
    current().rows.push_back({std::move(cells), tone});
}

// When titles repeat, the earliest section wins. The pointer goes into m_sections, so a later
// section() or clear() can invalidate it.
const DevPage::Section* DevPage::find(const std::string& title) const {
    for (const Section& s : m_sections)
        if (s.title == title) return &s;
    return nullptr;
}

} // namespace plat
