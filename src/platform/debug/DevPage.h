#pragma once
#include <string>
#include <vector>

namespace plat {

// What one view of the developer overlay shows in one frame, as plain data: titled sections,
// each a table (when it names columns) or lines of text. A view fills a fresh page every frame
// the overlay is open, so it shows the facts as they are now; the overlay decides how it looks.
class DevPage {
public:
    // How a line or a row reads at a glance.
    enum class Tone { Plain, Good, Warn, Bad, Dim };

    struct Row {
        std::vector<std::string> cells; // one per column; a section without columns has one
        Tone tone = Tone::Plain;
    };
    struct Section {
        std::string title;
        std::vector<std::string> columns; // empty: the rows are lines of text
        std::vector<Row> rows;
    };

    // Starts a section; the rows and lines after it go into it.
    void section(std::string title, std::vector<std::string> columns = {});
    void line(std::string text, Tone tone = Tone::Plain);
    void row(std::vector<std::string> cells, Tone tone = Tone::Plain);

    const std::vector<Section>& sections() const { return m_sections; }
    // The section of that title, or null.
    const Section* find(const std::string& title) const;
    void clear() { m_sections.clear(); }

private:
    Section& current();
    std::vector<Section> m_sections;
};

} // namespace plat
