// levelmaker: vector picture sources in, level templates out.
//
//   levelmaker [--out CONTENT_DIR] [--tutorials] [--preview DIR] [--check] SOURCE|FOLDER...
//
// Every source is parsed, checked (shapes, paint balance, solvable with the three-colour dropper)
// and written to CONTENT_DIR/Levels/<name>.json. --tutorials also writes
// CONTENT_DIR/Tutorial/TutorialSettings.json from the tutorial sources given. --check writes
// nothing. Exits 1 when any source is refused, naming the file and region.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "levelmaker/LevelBuilder.h"
#include "levelmaker/Preview.h"

#ifndef PIPETTE_CONTENT_DIR
// Used when the build defines no content folder; being relative, it resolves against the working
// directory.
#define PIPETTE_CONTENT_DIR "content"
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::string out = PIPETTE_CONTENT_DIR, preview;
    bool checkOnly = false, tutorials = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that needs a value matches only when another argument follows. A trailing
        // --out therefore falls through to the dash test below and ends with the usage text and
        // exit code 2.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--preview" && i + 1 < argc) {
            preview = argv[++i];
        } else if (a == "--check") {
            checkOnly = true;
        } else if (a == "--tutorials") {
            tutorials = true;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "usage: levelmaker [--out CONTENT_DIR] [--tutorials] [--preview DIR] [--check] SOURCE|FOLDER...\n";
            return 2;
        } else if (fs::is_directory(a)) {
            std::vector<std::string> found;
            for (const auto& e : fs::directory_iterator(a))
                if (e.path().extension() == ".json") found.push_back(e.path().string());
            // Directory iteration has no specified order, so each folder's files are sorted to
            // make runs repeatable. The order of the arguments themselves is kept, and it also
            // decides the order of the tutorial entries.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(a);
        }
    }
    // This also catches folders that hold no .json files directly; subfolders are not searched.
    if (files.empty()) {
        std::cerr << "levelmaker: no sources given\n";
        return 2;
    }
    levelmaker::LevelBuilder builder;
    contentkit::Json tutorialList = contentkit::Json::array();
    int failures = 0;
    for (const std::string& f : files) {
        levelmaker::LevelSource source;
        levelmaker::LevelBuilder::Built built;
        pipette::LevelSolver::Result solution;
        std::string error;
        // The build runs only after a successful load, and either step leaves its reason in error.
        // A refused source is counted and skipped, so one run reports on all the sources.
        if (!levelmaker::LevelSource::load(f, source, error) || !builder.build(source, built, solution, error)) {
            std::cerr << error << "\n";
            ++failures;
            continue;
        }
        std::cout << source.name << ": " << source.regions.size() << " regions, shortest solution " << solution.taps.size()
                  << " taps (dropper depth " << solution.maxDropperDepth << ", " << solution.statesVisited << " states):";
        for (int t : solution.taps) std::cout << ' ' << t;
        std::cout << "\n";
        // Sources without a tutorial leave this null and add nothing to the list.
        if (!built.tutorial.is_null()) tutorialList.push_back(built.tutorial);
        // Previews come before the check-only test, so --check combined with --preview still
        // produces pictures.
        if (!preview.empty()) {
            fs::create_directories(preview);
            if (!levelmaker::Preview::write(source, built, preview + "/" + source.name + ".png", error)) {
                std::cerr << error << "\n";
                ++failures;
            }
        }
        if (checkOnly) continue;
        if (!contentkit::JsonWriter::writeFile(out + "/Levels/" + source.name + ".json", built.tree, error)) {
            std::cerr << error << "\n";
            ++failures;
        }
    }
    // One failure anywhere holds the settings file back, because it is written whole and an
    // incomplete list would replace the entries of the sources that failed.
    if (tutorials && !checkOnly && failures == 0) {
        contentkit::Json settings;
        settings["tutorials"] = tutorialList;
        std::string error;
        if (!contentkit::JsonWriter::writeFile(out + "/Tutorial/TutorialSettings.json", settings, error)) {
            std::cerr << error << "\n";
            ++failures;
        }
    }
    if (failures) std::cerr << "levelmaker: " << failures << " source(s) refused\n";
    return failures ? 1 : 0;
}
