#include "devoir/package.h"

#include <array>
#include <cstdint>
#include <utility>

namespace devoir {
namespace {

// ---- Text for XML and HTML ----

// Shown in place of what XML cannot hold, so that the manifest stays well
// formed whatever the title's bytes: the commands only pass titles that
// fiche::IsTitle accepts, but a page may hand over anything.
constexpr std::string_view Replacement = "\xEF\xBF\xBD";

// The length of the UTF-8 character that starts at text[at], and its code
// point; 0 for a byte that starts no well-formed character (overlong forms
// and surrogates included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if ((lead & 0xe0) == 0xc0) {
        length = 2;
        point = lead & 0x1f;
        lowest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3;
        point = lead & 0x0f;
        lowest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4;
        point = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (next & 0x3f);
    }
    const bool surrogate = point >= 0xd800 && point <= 0xdfff;
    return point < lowest || point > 0x10ffff || surrogate ? 0 : length;
}

// XML 1.0's characters, less the three blanks a title never holds.
bool IsXmlCharacter(char32_t point) {
    return (point >= 0x20 && point <= 0xd7ff) || (point >= 0xe000 && point <= 0xfffd) ||
           (point >= 0x10000 && point <= 0x10ffff);
}

// The characters markup gives a meaning to, and the entities that stand for
// them in XML and in HTML alike.
constexpr std::array<std::pair<char, std::string_view>, 5> Entities = {
    {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}}};

void AppendEscaped(std::string& out, char c) {
    for (const auto& [plain, entity] : Entities) {
        if (c == plain) {
            out += entity;
            return;
        }
    }
    out += c;
}

// Text as an XML element's content or a quoted attribute's value.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        const std::size_t length = DecodeUtf8(text, at, point);
        if (length == 0 || !IsXmlCharacter(point)) {
            out += Replacement;
            at += length == 0 ? 1 : length;
        } else if (length == 1) {
            AppendEscaped(out, text[at++]);
        } else {
            out += text.substr(at, length);
            at += length;
        }
    }
    return out;
}

// A quoted HTML attribute's value. The link's query only ever needs "&"; the
// others keep whatever it may hold one day from closing the tag.
std::string HtmlAttributeEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        AppendEscaped(out, c);
    }
    return out;
}

// ---- The manifest ----

// FNV-1a, 64 bits: the same on every platform and in the browser, unlike
// std::hash, so that a package made again is the same package to Moodle.
std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string out(16, '0');
    for (std::size_t i = out.size(); i-- > 0; value >>= 4) {
        out[i] = digits[value & 0xf];
    }
    return out;
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// What Moodle lists the activity's one item as: the teacher's title, or,
// without one, what the exercises are.
std::string ItemTitle(const Assignment& assignment) {
    if (!IsBlank(assignment.sheet.title)) {
        return assignment.sheet.title;
    }
    return std::string(fiche::DefaultTitle) + ", " + fiche::LevelsText(assignment.sheet.levels);
}

// ---- The zip ----

constexpr std::array<std::uint32_t, 256> Crc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xedb88320U : crc >> 1;
        }
        table[byte] = crc;
    }
    return table;
}

std::uint32_t Crc32(std::string_view bytes) {
    static constexpr std::array<std::uint32_t, 256> table = Crc32Table();
    std::uint32_t crc = 0xffffffffU;
    for (const char c : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xff] ^ (crc >> 8);
    }
    return crc ^ 0xffffffffU;
}

void Append16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void Append32(std::string& out, std::uint32_t value) {
    Append16(out, value & 0xffff);
    Append16(out, value >> 16);
}

// Version 1.0 of the format reads stored entries; nothing newer is used.
constexpr std::uint32_t VersionNeeded = 10;
constexpr std::uint32_t Stored = 0;
// Bit 11: the name is UTF-8. Only set for a name beyond ASCII, which older
// readers would take for their own code page.
constexpr std::uint32_t NameInUtf8 = 1U << 11;
// 1 January 1980 at midnight, the first day MS-DOS dates can say: a fixed
// date, so that the bytes depend on the entries alone.
constexpr std::uint32_t DosTime = 0;
constexpr std::uint32_t DosDate = (1U << 5) | 1U;  // years since 1980, month, day

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// What the local header and the central directory's record of an entry say
// alike, from the version needed to the name's length.
void AppendCommonFields(std::string& out, const ZipEntry& entry, std::uint32_t crc) {
    Append16(out, VersionNeeded);
    Append16(out, IsAscii(entry.name) ? 0 : NameInUtf8);
    Append16(out, Stored);
    Append16(out, DosTime);
    Append16(out, DosDate);
    Append32(out, crc);
    Append32(out, static_cast<std::uint32_t>(entry.bytes.size()));  // compressed
    Append32(out, static_cast<std::uint32_t>(entry.bytes.size()));  // as it is
    Append16(out, static_cast<std::uint32_t>(entry.name.size()));
    Append16(out, 0);  // no extra field
}

}  // namespace

std::string Manifest(const Assignment& assignment) {
    const std::string identifier = "ZORBELIN-" + Hex(Fingerprint(LinkQuery(assignment)));
    const std::string title = XmlEscaped(ItemTitle(assignment));
    const std::string page(PageName);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<manifest identifier=\"" + identifier + "\" version=\"1.0\"\n";
    xml += "          xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"\n";
    xml += "          xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\">\n";
    xml += "  <metadata>\n";
    xml += "    <schema>ADL SCORM</schema>\n";
    xml += "    <schemaversion>1.2</schemaversion>\n";
    xml += "  </metadata>\n";
    xml += "  <organizations default=\"organisation\">\n";
    xml += "    <organization identifier=\"organisation\">\n";
    xml += "      <title>" + title + "</title>\n";
    xml += "      <item identifier=\"devoir\" identifierref=\"page\">\n";
    xml += "        <title>" + title + "</title>\n";
    if (assignment.passMark) {
        const std::string score = std::to_string(*assignment.passMark);
        xml += "        <adlcp:masteryscore>" + score + "</adlcp:masteryscore>\n";
    }
    xml += "      </item>\n";
    xml += "    </organization>\n";
    xml += "  </organizations>\n";
    xml += "  <resources>\n";
    xml += "    <resource identifier=\"page\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"" +
           page + "\">\n";
    xml += "      <file href=\"" + page + "\"/>\n";
    xml += "    </resource>\n";
    xml += "  </resources>\n";
    xml += "</manifest>\n";
    return xml;
}

std::optional<std::string> PageWith(const Assignment& assignment, std::string_view page) {
    const std::size_t mark = page.find(PageMark);
    // Two marks would leave it to the page which one it reads.
    if (mark == std::string_view::npos ||
        page.find(PageMark, mark + PageMark.size()) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string filled(page.substr(0, mark));
    filled += R"(<meta name="zorbelin-devoir" content=")";
    filled += HtmlAttributeEscaped(LinkQuery(assignment));
    filled += R"(">)";
    filled += page.substr(mark + PageMark.size());
    return filled;
}

std::string Zip(const std::vector<ZipEntry>& entries) {
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::uint32_t crc = Crc32(entry.bytes);
        const auto offset = static_cast<std::uint32_t>(archive.size());

        Append32(archive, 0x04034b50);  // a local header
        AppendCommonFields(archive, entry, crc);
        archive += entry.name;
        archive += entry.bytes;

        Append32(directory, 0x02014b50);     // the central directory's record of it
        Append16(directory, VersionNeeded);  // made by: MS-DOS's attributes, none set
        AppendCommonFields(directory, entry, crc);
        Append16(directory, 0);  // no comment
        Append16(directory, 0);  // on the first disk
        Append16(directory, 0);  // internal attributes: binary
        Append32(directory, 0);  // external attributes
        Append32(directory, offset);
        directory += entry.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;

    Append32(archive, 0x06054b50);  // the end of the central directory
    Append16(archive, 0);           // this disk
    Append16(archive, 0);           // the directory's disk
    Append16(archive, static_cast<std::uint32_t>(entries.size()));  // on this disk
    Append16(archive, static_cast<std::uint32_t>(entries.size()));  // in all
    Append32(archive, static_cast<std::uint32_t>(directory.size()));
    Append32(archive, directoryOffset);
    Append16(archive, 0);  // no comment
    return archive;
}

std::optional<std::string> Package(const Assignment& assignment, std::string_view page) {
    std::optional<std::string> filled = PageWith(assignment, page);
    if (!filled) {
        return std::nullopt;
    }
    return Zip({{.name = std::string(ManifestName), .bytes = Manifest(assignment)},
                {.name = std::string(PageName), .bytes = std::move(*filled)}});
}

}  // namespace devoir
