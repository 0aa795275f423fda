/*
 * Produces readable JSON text with a fixed layout and saves it. write() walks the value
 * recursively, spreading objects over lines and keeping arrays without objects on one line, and
 * hands the leaves to writeScalar(). Rounding there keeps float noise out of the files.
 */
#include "contentkit/JsonWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace contentkit {

double JsonWriter::round(double v) {
    // Five decimals hide the error of floats widened to double: 0.12f arrives as about
    // 0.1199999973 and leaves as 0.12.
    double r = std::round(v * 1e5) / 1e5;
    return r == 0.0 ? 0.0 : r; // no "-0"
}

// Looks through nested arrays too, so [[0,1],[2,3]] stays on one line, while an object at any
// depth, even an empty one, spreads each array around it.
bool JsonWriter::holdsObjects(const Json& array) {
    for (auto& e : array)
        if (e.is_object() || (e.is_array() && holdsObjects(e))) return true;
    return false;
}

void JsonWriter::writeScalar(const Json& value, std::string& out) {
    if (value.is_number_float()) {
        double v = round(value.get<double>());
        // Whole floats are printed without a fraction, 2.0 as "2". The limit keeps the text to 15
        // digits and a sign, well within buf, and sends infinities to dump().
        if (v == std::floor(v) && std::fabs(v) < 1e15) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.0f", v);
            out += buf;
        } else {
            out += Json(v).dump();
        }
        return;
    }
    out += value.dump();
}

void JsonWriter::write(const Json& value, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<size_t>(indent + 1) * 2, ' ');
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            // Dumping the key as a JSON string adds the quotes and escapes special characters.
            out += inner + Json(it.key()).dump() + ": ";
            write(it.value(), indent + 1, out);
        }
        out += "\n" + pad + "}";
    } else if (value.is_array()) {
        if (!holdsObjects(value)) {
            out += "[";
            for (size_t i = 0; i < value.size(); ++i) {
                if (i) out += ",";
                write(value[i], indent, out);
            }
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ",\n";
            out += inner;
            write(value[i], indent + 1, out);
        }
        out += "\n" + pad + "]";
    } else {
        writeScalar(value, out);
    }
}

std::string JsonWriter::toText(const Json& value) {
    std::string out;
    write(value, 0, out);
    out += "\n";
    return out;
}

bool JsonWriter::writeFile(const std::string& file, const Json& value, std::string& error) {
    std::error_code ec;
    std::filesystem::path p(file);
    // The error code keeps a failure here from throwing; if the folder is missing after this,
    // opening the file fails and is reported below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Binary mode keeps "\n" as it is on every platform, so the same value gives the same bytes.
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot write " + file;
        return false;
    }
    f << toText(value);
    if (!f) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace contentkit
