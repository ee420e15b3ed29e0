/*
 * Builds a static web page from a run's transcript and pictures. Lines gather in the last entry
 * until a picture closes it and a fresh entry opens, so the list is never empty and its last entry
 * is the open one. Writing changes nothing in the list, so it can be repeated, and the title,
 * lines and file names pass through one escaping helper on their way into the page.
 */
#include "hosts/headless/ContactSheet.h"

#include <sstream>

#include "engine/resources/FileBytes.h"

namespace hosts {
namespace {

// The apostrophe is left as it is, so attribute values built with this must stand in double
// quotes, as they do in Write.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

void ContactSheet::AddLine(std::string line) {
    entries_.back().lines.push_back(std::move(line));
}

void ContactSheet::AddShot(std::string fileName) {
    entries_.back().file = std::move(fileName);
    // Opened at once, so that the next AddLine lands beside the following picture and back() stays
    // valid.
    entries_.emplace_back();
}

bool ContactSheet::Write(const std::filesystem::path& folder, const std::string& title,
                         std::string& error) const {
    const std::filesystem::path file = folder / "index.html";
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Escape(title)
        << "</title>\n<style>body{font-family:sans-serif;background:#222;color:#ddd}"
           ".shot{display:flex;gap:1.5em;margin:1em 0;border-top:1px solid #444;padding-top:1em}"
           "img{width:270px;border:1px solid #555}pre{white-space:pre-wrap;margin:0}</style>"
           "</head><body>\n<h1>"
        << Escape(title) << "</h1>\n";
    for (const Entry& e : entries_) {
        // Drops the open entry that follows a final picture; lines with no picture after them
        // still get a block.
        if (e.file.empty() && e.lines.empty()) continue;
        out << "<div class=\"shot\">";
        if (!e.file.empty()) {
            out << "<a href=\"" << Escape(e.file) << "\"><img src=\"" << Escape(e.file)
                << "\" alt=\"" << Escape(e.file) << "\"></a>";
        }
        out << "<pre>";
        for (const std::string& line : e.lines) out << Escape(line) << "\n";
        out << "</pre></div>\n";
    }
    out << "</body></html>\n";
    std::string why;
    if (!engine::WriteFileBytes(file, out.str(), why)) {
        error = "cannot write '" + file.string() + "': " + why;
        return false;
    }
    return true;
}

}  // namespace hosts
