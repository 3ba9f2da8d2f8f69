#pragma once
// An assignment as a SCORM 1.2 package for a school's Moodle: a zip holding
// the manifest and the browser edition's page, the assignment written into it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devoir/assignment.h"

namespace devoir {

// The browser edition's page holds this empty mark; the package's copy of the
// page holds the assignment's link query in it, which the page then plays.
inline constexpr std::string_view PageMark = R"(<meta name="zorbelin-devoir" content="">)";

inline constexpr std::string_view ManifestName = "imsmanifest.xml";
inline constexpr std::string_view PageName = "index.html";
inline constexpr std::string_view DefaultPackageName = "devoir.zip";

// The manifest: one organisation with one item, the page as its one SCO,
// titled with the assignment's title, with the pass mark as the mastery score
// when there is one.
std::string Manifest(const Assignment& assignment);

// The page with the assignment written into its mark; nothing when the page
// has no mark (it is not the browser edition's, or an older one) or more than
// one.
std::optional<std::string> PageWith(const Assignment& assignment, std::string_view page);

struct ZipEntry {
    std::string name;
    std::string bytes;
};
// A zip archive of the entries, stored as they are, each dated the same fixed
// day: the same entries give the same bytes. Without zip64, so for fewer than
// 65,536 entries and under 4 GiB in all, far more than a page and a manifest.
std::string Zip(const std::vector<ZipEntry>& entries);

// The whole package, the manifest first; nothing when PageWith gives nothing.
std::optional<std::string> Package(const Assignment& assignment, std::string_view page);

}  // namespace devoir
