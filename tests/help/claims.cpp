#include "tests/help/claims.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <vector>

#include "help/explain.h"
#include "tests/support/polynomial.h"

namespace testing {
namespace {

using levels::Typed;

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
        text.replace(at, from.size(), to);
    }
}

// The text as the tests' evaluator reads it.
std::string Evaluable(std::string text) {
    ReplaceAll(text, " × ", "*");
    ReplaceAll(text, "\u00d7", "*");
    ReplaceAll(text, "^2", "\u00b2");
    ReplaceAll(text, "(+", "(");
    if (text.starts_with("+")) {
        text.erase(0, 1);
    }
    return text;
}

bool Same(const std::string& left, const std::string& right) {
    return SamePolynomial(Evaluable(left), Evaluable(right));
}

bool Differ(const std::string& left, const std::string& right) {
    const std::string l = Evaluable(left);
    const std::string r = Evaluable(right);
    return Evaluate(l, 2) && Evaluate(r, 2) && !SamePolynomial(l, r);
}

// The blanks and the minus signs a pupil may type, as the tests know them.
Typed AsTheRowsWrite(const Typed& typed) {
    Typed plain;
    for (std::string box : typed) {
        for (const char* blank : {" ", "\t", "\u00a0", "\u202f"}) {
            ReplaceAll(box, blank, "");
        }
        ReplaceAll(box, "\u2212", "-");
        plain.push_back(box);
    }
    return plain;
}

Typed OneSignEach(const Typed& typed) {
    Typed mended;
    for (std::string box : typed) {
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [pair, one] :
                 {std::pair{"+-", "-"}, {"-+", "-"}, {"--", "+"}, {"++", "+"}}) {
                if (box.find(pair) != std::string::npos) {
                    ReplaceAll(box, pair, one);
                    changed = true;
                }
            }
        }
        mended.push_back(box);
    }
    return mended;
}

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> tokens;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        if (std::isdigit(static_cast<unsigned char>(text[at]))) {
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
        } else {
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
        }
        tokens.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return tokens;
}

class Row {
  public:
    Row(const levels::Exercise& exercise, std::size_t row, Typed typed, bool mended)
        : exercise_(exercise),
          row_(row),
          shape_(levels::Rows(exercise)[row]),
          statement_(levels::Statement(exercise)),
          typed_(std::move(typed)),
          mended_(mended) {}

    // Blanks or minus signs were taken out of what the pupil typed.
    bool Mended() const { return mended_; }

    bool Accepts(const Typed& typed) const { return !levels::Check(exercise_, row_, typed); }
    const Typed& Typed_() const { return typed_; }
    const levels::Row& Shape() const { return shape_; }
    const std::string& Statement() const { return statement_; }

    // The row as it reads, for the evaluator.
    std::string Line() const {
        std::string line;
        for (const levels::Piece& piece : shape_.reading) {
            if (!piece.IsBox()) {
                line += piece.text == "\u00d7" ? std::string("*") : piece.text;
                continue;
            }
            const auto box = std::size_t(piece.box);
            const bool sign = shape_.boxes[box].width == levels::Width::Sign;
            line += sign ? typed_[box] : "(" + typed_[box] + ")";
        }
        return line;
    }

    std::optional<std::size_t> BoxHolding(const std::string& text) const {
        const auto found = std::find(typed_.begin(), typed_.end(), text);
        if (found == typed_.end()) {
            return std::nullopt;
        }
        return std::size_t(found - typed_.begin());
    }

    // A form the row accepts that is the row typed but for the box holding
    // the text, whose right text passes the test.
    bool NearForm(const std::string& text,
                  const std::function<bool(const std::string&)>& rightBox) const {
        for (std::size_t box = 0; box < typed_.size(); ++box) {
            if (typed_[box] != text) {
                continue;
            }
            for (const levels::Typed& form : shape_.accepted) {
                bool elsewhere = true;
                for (std::size_t other = 0; other < typed_.size(); ++other) {
                    elsewhere = elsewhere && (other == box || typed_[other] == form[other]);
                }
                if (elsewhere && rightBox(form[box])) {
                    return true;
                }
            }
        }
        return false;
    }

  private:
    const levels::Exercise& exercise_;
    std::size_t row_;
    levels::Row shape_;
    std::string statement_;
    Typed typed_;
    bool mended_;
};

using Match = std::smatch;
using Check = std::function<bool(const Row&, const Match&)>;

struct Claim {
    std::regex pattern;
    Check holds;
};

bool AllEquationsHold(const std::string& said) {
    // "A = B" pairs inside a line, each side without blanks.
    static const std::regex equation(
        R"(([^ ,:]+) = ([^ ,:]+?)(?:, et non ([^ ,:.]+))?(?=[ ,.:]|$))");
    for (std::sregex_iterator it(said.begin(), said.end(), equation), end; it != end; ++it) {
        const Match& m = *it;
        // A²-B² = [A+B][A-B] is the rule, not a value.
        if (m[0].str().find('A') != std::string::npos) {
            continue;
        }
        if (!Same(m[1], m[2]) || (m[3].matched && !Differ(m[2], m[3]))) {
            return false;
        }
    }
    return true;
}

const std::vector<Claim>& Claims() {
    static const std::vector<Claim> claims = [] {
        std::vector<Claim> all;
        const auto add = [&all](const char* pattern, Check holds) {
            all.push_back({std::regex(pattern), std::move(holds)});
        };
        add(R"(^Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : sans espace dans les cases\.$)",
            [](const Row& r, const Match&) { return r.Mended() && r.Accepts(r.Typed_()); });
        add(R"(^Votre ligne est juste, mais « (.+) » n'est pas le signe moins du clavier : tapez « - » à sa place(, et sans espace)?\.$)",
            [](const Row& r, const Match& m) {
                return m[1].str() == "\u2212" && r.Mended() && r.Accepts(r.Typed_());
            });
        add(R"(^Votre ligne est juste, mais deux signes se suivent : « ([-+]{2}) » s'écrit « ([-+]) »\.$)",
            [](const Row& r, const Match&) { return r.Accepts(OneSignEach(r.Typed_())); });
        add(R"(^Votre ligne est juste, mais x s'écrit en minuscule : x, et non X\.$)",
            [](const Row& r, const Match&) {
                Typed lower = r.Typed_();
                for (std::string& box : lower) {
                    std::replace(box.begin(), box.end(), 'X', 'x');
                }
                return lower != r.Typed_() && r.Accepts(lower);
            });
        add(R"(^Votre ligne est juste, mais sans le « \+ » devant (.+)\.$)",
            [](const Row& r, const Match& m) {
                const std::optional<std::size_t> box = r.BoxHolding("+" + m[1].str());
                Typed without = r.Typed_();
                return box && (without[*box] = m[1].str(), r.Accepts(without));
            });
        add(R"(^Votre ligne est juste, mais sans « (×|\*) » : les facteurs s'écrivent côte à côte, (.+)\.$)",
            [](const Row& r, const Match& m) {
                std::string side = r.Typed_()[0];
                ReplaceAll(side, m[1].str(), "");
                return side == m[2].str() && r.Accepts({side});
            });
        add(R"(^(Votre ligne est juste, mais l|L)es termes vont dans l'ordre de l'énoncé : (.+), puis (.+)\.$)",
            [](const Row& r, const Match& m) {
                const Typed& t = r.Typed_();
                const bool right = m[1].str() == "L" || Same(r.Line(), r.Statement());
                const std::string& s = r.Statement();
                const bool inOrder = s.starts_with(m[2].str()) && s.ends_with(m[3].str()) &&
                                     s.size() == m[2].str().size() + 1 + m[3].str().size();
                if (t.size() == 1) {
                    // k(b±a) for k(a±b): the two terms of the parenthesis swapped.
                    const std::string& answer = r.Shape().accepted[0][0];
                    const std::size_t open = answer.find('(');
                    const std::size_t sign = answer.find_first_of("+-", open + 2);
                    return right && inOrder &&
                           t[0] == answer.substr(0, open + 1) +
                                       answer.substr(sign + 1, answer.size() - sign - 2) +
                                       answer[sign] + answer.substr(open + 1, sign - open - 1) +
                                       ")";
                }
                return right && inOrder && r.Accepts({t[3], t[4], t[2], t[0], t[1]});
            });
        add(R"(^Votre ligne est juste, mais elle n'est pas encore sous la forme demandée : .+\.$)",
            [](const Row& r, const Match&) { return Same(r.Line(), r.Statement()); });
        add(R"(^La case « (.+) » est vide\.$|^Les cases « (.+) » sont vides\.$)",
            [](const Row& r, const Match& m) {
                std::string places = m[1].matched ? m[1].str() : m[2].str();
                ReplaceAll(places, " » et « ", " », « ");
                const std::regex place("([^«»]+?)(?: », « |$)");
                int named = 0;
                for (std::sregex_iterator it(places.begin(), places.end(), place), end; it != end;
                     ++it) {
                    bool empty = false;
                    for (std::size_t box = 0; box < r.Shape().boxes.size(); ++box) {
                        empty = empty || (r.Shape().boxes[box].place == (*it)[1].str() &&
                                          r.Typed_()[box].empty());
                    }
                    if (!empty) {
                        return false;
                    }
                    ++named;
                }
                return named > 0;
            });
        add(R"(^« (.*) » et « (.*) » sont inversés( : dans les crochets, gardez l'ordre de l'énoncé)?\.$)",
            [](const Row& r, const Match& m) {
                const Typed& t = r.Typed_();
                for (std::size_t i = 0; i < t.size(); ++i) {
                    for (std::size_t j = 0; j < t.size(); ++j) {
                        Typed swapped = t;
                        std::swap(swapped[i], swapped[j]);
                        if (i != j && t[i] == m[1].str() && t[j] == m[2].str() &&
                            r.Accepts(swapped)) {
                            return true;
                        }
                    }
                }
                return false;
            });
        add(R"(^Dans « (.*) », le signe de (.+) n'est pas le bon\.$)", [](const Row& r,
                                                                          const Match& m) {
            const std::string typed = m[1];
            const std::string term = m[2];
            return r.NearForm(typed, [&](const std::string& right) {
                for (std::size_t at = 0; (at = typed.find(term, at)) != std::string::npos; ++at) {
                    const bool signed_ = at > 0 && (typed[at - 1] == '+' || typed[at - 1] == '-');
                    std::string turned = typed;
                    if (signed_) {
                        turned[at - 1] = typed[at - 1] == '+' ? '-' : '+';
                    } else {
                        turned.insert(at, "-");
                    }
                    std::string lost = typed;
                    if (signed_) {
                        lost.erase(at - 1, 1);
                    }
                    if (turned == right || (signed_ && lost == right)) {
                        return true;
                    }
                }
                return false;
            });
        });
        add(R"(^Dans « (.*) », il manque un signe devant (.+)\.$)",
            [](const Row& r, const Match& m) {
                const std::string typed = m[1];
                return r.NearForm(typed, [&](const std::string& right) {
                    for (std::size_t at = 1; (at = typed.find(m[2].str(), at)) != std::string::npos;
                         ++at) {
                        for (const char* sign : {"+", "-"}) {
                            std::string with = typed;
                            if (with.insert(at, sign) == right) {
                                return true;
                            }
                        }
                    }
                    return false;
                });
            });
        add(R"(^Dans « (.*) », ([0-9]+) n'est pas le bon nombre\.$)", [](const Row& r,
                                                                         const Match& m) {
            const std::vector<std::string> typed = Pieces(m[1].str());
            return r.NearForm(m[1], [&](const std::string& right) {
                const std::vector<std::string> pieces = Pieces(right);
                if (pieces.size() != typed.size()) {
                    return false;
                }
                int changed = 0;
                for (std::size_t i = 0; i < pieces.size(); ++i) {
                    if (pieces[i] != typed[i]) {
                        changed += typed[i] == m[2].str() &&
                                           std::isdigit(static_cast<unsigned char>(pieces[i][0]))
                                       ? 1
                                       : 2;
                    }
                }
                return changed == 1;
            });
        });
        add(R"(^Dans « (.*) », il manque (x|un signe|une parenthèse|un crochet|un nombre|« .+ »)\.$)",
            [](const Row& r, const Match& m) {
                const std::vector<std::string> typed = Pieces(m[1].str());
                const std::string what = m[2];
                return r.NearForm(m[1], [&](const std::string& right) {
                    const std::vector<std::string> pieces = Pieces(right);
                    for (std::size_t i = 0; i < pieces.size(); ++i) {
                        std::vector<std::string> less = pieces;
                        less.erase(less.begin() + std::ptrdiff_t(i));
                        const std::string& t = pieces[i];
                        const bool named = (what == "x" && t == "x") ||
                                           (what == "un signe" && (t == "+" || t == "-")) ||
                                           (what == "une parenthèse" && (t == "(" || t == ")")) ||
                                           (what == "un crochet" && (t == "[" || t == "]")) ||
                                           (what == "un nombre" &&
                                            std::isdigit(static_cast<unsigned char>(t[0]))) ||
                                           what == "« " + t + " »";
                        if (named && less == typed) {
                            return true;
                        }
                    }
                    return false;
                });
            });
        add(R"(^Dans « (.*) », « (.+) » est en trop\.$)", [](const Row& r, const Match& m) {
            const std::string typed = m[1];
            return r.NearForm(typed, [&](const std::string& right) {
                for (std::size_t at = 0; (at = typed.find(m[2].str(), at)) != std::string::npos;
                     ++at) {
                    std::string less = typed;
                    less.erase(at, m[2].length());
                    if (less == right) {
                        return true;
                    }
                }
                return false;
            });
        });
        add(R"(^Dans « (.*) », il manque un terme : ([-+][^ ]+)\.$|^Dans « (.*) », le terme ([-+][^ ]+) est en trop\.$)",
            [](const Row& r, const Match& m) {
                const bool missing = m[1].matched;
                const std::string typed = missing ? m[1] : m[3];
                const std::string term = missing ? m[2] : m[4];
                return r.NearForm(typed, [&](const std::string& right) {
                    return missing ? Same(typed + term, right) : Same(right + term, typed);
                });
            });
        add(R"(^Gardez les parenthèses de \((.+)\) : « (.*) » ne les a plus\.$)",
            [](const Row& r, const Match& m) {
                const std::string typed = m[2];
                return r.NearForm(typed, [&](const std::string& right) {
                    std::string with = typed;
                    const std::size_t at = with.find(m[1].str());
                    return at != std::string::npos &&
                           (with.replace(at, m[1].length(), "(" + m[1].str() + ")"), with == right);
                });
            });
        add(R"(^(.+) est déjà écrit devant : ne l'écrivez pas dans « (.*) »\.$)",
            [](const Row& r, const Match& m) {
                return r.Typed_()[0] == m[1].str() &&
                       r.NearForm(m[2], [&](const std::string& right) {
                           return Same(m[2].str(), m[1].str() + "*(" + right + ")");
                       });
            });
        add(R"(^Dans les crochets, le signe est celui qui sépare les deux termes de l'énoncé\.$)",
            [](const Row& r, const Match&) {
                return r.Typed_()[2] != r.Shape().accepted[0][2] &&
                       r.Statement().find(r.Shape().accepted[0][2]) != std::string::npos;
            });
        add(R"(^Le signe entre les deux termes est celui (de l'énoncé|qui les sépare dans l'énoncé), (.+)\.$)",
            [](const Row& r, const Match& m) {
                const std::size_t box = r.Shape().boxes.size() == 5 ? 2 : 0;
                return m[2].str() == r.Statement() && r.Typed_()[box] != r.Shape().accepted[0][box];
            });
        add(R"(^(-?)(.+) × (.+) fait (bien )?(.+?)(, et non (.+)|, mais le facteur commun à faire apparaître est celui du produit, (.+))\.$)",
            [](const Row& r, const Match& m) {
                const std::string product =
                    m[1].str() + "(" + m[2].str() + ")*(" + m[3].str() + ")";
                std::string number = m[2];
                if (number.starts_with("(-") && number.ends_with(")")) {
                    number = number.substr(1, number.size() - 2);
                }
                const bool typed = (r.BoxHolding(number) || r.BoxHolding(m[1].str() + number)) &&
                                   r.BoxHolding(m[3]);
                if (!typed || !Same(product, m[5])) {
                    return false;
                }
                if (m[7].matched) {
                    return !m[4].matched && Differ(m[5], m[7]) &&
                           r.Statement().find(m[7].str()) != std::string::npos;
                }
                return m[4].matched && r.Statement().find(m[8].str()) != std::string::npos &&
                       !r.BoxHolding(m[8]);
            });
        add(R"(^Il manque le facteur commun (.+) devant « (.+) »\.$)",
            [](const Row& r, const Match& m) {
                return Same(m[1].str() + "*(" + m[2].str() + ")", r.Statement()) &&
                       r.Typed_()[0] == m[2].str();
            });
        add(R"(^Il manque le second facteur, réduit, après « (.+) »\.$)",
            [](const Row& r, const Match& m) {
                const std::string& right = r.Shape().accepted[0][0];
                return r.Typed_()[0] == m[1].str() && right.starts_with(m[1].str()) &&
                       right.size() > m[1].str().size();
            });
        add(R"(^Il manque l'autre facteur : « (.+) » n'est que l'un des deux facteurs\.$)",
            [](const Row& r, const Match& m) {
                for (const Typed& form : r.Shape().accepted) {
                    const std::size_t split = form[0].find(")(");
                    if (Same(form[0].substr(0, split + 1), m[1]) ||
                        Same(form[0].substr(split + 1), m[1])) {
                        return r.Typed_()[0] == m[1].str();
                    }
                }
                return false;
            });
        add(R"(^Le « - » devant (.+) a disparu( : .+)?\.$)", [](const Row& r, const Match& m) {
            // The pupil's factor is the right one with the subtracted one added twice.
            const std::string& right = r.Shape().accepted[0].back();
            for (const std::string& box : r.Typed_()) {
                if (Same(box, "(" + right + ")+2*" + m[1].str())) {
                    return true;
                }
            }
            return false;
        });
        add(R"(^Un « - » devant une parenthèse change le signe de chacun de ses termes : .+\.$)",
            [](const Row& r, const Match&) {
                const std::string& right = r.Shape().accepted[0].back();
                return std::any_of(r.Typed_().begin(), r.Typed_().end(),
                                   [&](const std::string& box) { return Differ(box, right); });
            });
        add(R"(^(.+)² = (.+) : une fois le facteur commun (.+) sorti, il reste (.+)\.$)",
            [](const Row& r, const Match& m) {
                return m[1] == m[3] && m[3] == m[4] && Same(m[2], m[1].str() + "*" + m[1].str()) &&
                       r.Statement().find(m[1].str() + "²") != std::string::npos;
            });
        add(R"(^(.+) = (.+) × 1 : une fois le facteur commun (.+) sorti, il reste 1\.$)",
            [](const Row& r, const Match& m) {
                const Typed& right = r.Shape().accepted[0];
                bool oneLost = false;
                for (std::size_t box = 0; box < right.size(); ++box) {
                    oneLost = oneLost || (right[box] == "1" && r.Typed_()[box] != "1");
                }
                return m[1] == m[2] && m[2] == m[3] && oneLost;
            });
        add(R"(^Réduction à revoir dans \((.+)\) : (.+)\.$)", [](const Row& r, const Match& m) {
            static const std::regex part(
                R"((?:les nombres|les termes en x), ([^,]+), donnent ([^ ;]+)|le (?:nombre|terme en x) est ([^ ;]+))");
            const std::string parts = m[2];
            int told = 0;
            for (std::sregex_iterator it(parts.begin(), parts.end(), part), end; it != end; ++it) {
                const Match& p = *it;
                if (p[1].matched && !Same(p[1], p[2])) {
                    return false;
                }
                ++told;
            }
            // The line reduced is one of the factors of the right answer.
            bool factor = false;
            for (const Typed& form : r.Shape().accepted) {
                const std::string& answer = form[0];
                for (std::size_t open = 0; (open = answer.find('(', open)) != std::string::npos;
                     ++open) {
                    const std::size_t close = answer.find(')', open);
                    factor = factor || Same(m[1], answer.substr(open, close - open + 1));
                }
            }
            return told > 0 && factor;
        });
        add(R"(^(.+) est le carré de (.+) : dans les crochets, écrivez (.+), ce qui est élevé au carré\.$)",
            [](const Row& r, const Match& m) {
                return r.BoxHolding(m[1]) && m[2] == m[3] &&
                       Same(m[1], "(" + m[2].str() + ")*(" + m[2].str() + ")");
            });
        add(R"(^A²-B² = \[A\+B\]\[A-B\] : un crochet avec « \+ », l'autre avec « - »\.$)",
            [](const Row& r, const Match&) {
                const Typed& t = r.Typed_();
                return !((t[1] == "+" && t[4] == "-") || (t[1] == "-" && t[4] == "+"));
            });
        add(R"(^Dans (.+) = A²-B², A est (.+) et B est (.+) : chaque crochet commence par (.+)\.$)",
            [](const Row& r, const Match& m) {
                return m[1].str() == r.Statement() && m[2] == m[4] &&
                       Same(r.Statement(), "(" + m[2].str() + ")²-(" + m[3].str() + ")²") &&
                       r.Typed_()[0] == m[3].str();
            });
        add(R"(^« (.+) » (est écrit deux fois|et « (.+) » sont tous deux A\+B) : l'un des facteurs est A\+B, l'autre A-B\.$)",
            [](const Row& r, const Match& m) {
                const Typed& t = r.Typed_();
                const std::string other = m[3].matched ? m[3].str() : m[1].str();
                return t[0] == m[1].str() && t[1] == other && Same(t[0], t[1]);
            });
        add(R"(^Dans la parenthèse, chaque terme de l'énoncé doit être divisé par ([0-9]+)\.$)",
            [](const Row& r, const Match& m) {
                return r.Typed_()[0] == m[1].str() + "(" + r.Statement() + ")";
            });
        add(R"(^([0-9]+) (est bien un facteur commun, mais pas le plus grand|divise bien les deux termes, mais ce n'est pas le plus grand facteur commun) : cherchez-en un plus grand\.$)",
            [](const Row& r, const Match& m) {
                const long long d = std::stoll(m[1]);
                const std::optional<long long> at0 = Evaluate(r.Statement(), 0);
                const std::optional<long long> at1 = Evaluate(r.Statement(), 1);
                const std::string k = r.Shape().accepted[0][0];
                return at0 && at1 && *at0 % d == 0 && (*at1 - *at0) % d == 0 &&
                       d < std::stoll(k.substr(0, k.find('(')));
            });
        add(R"(^Dans « (.+) × (.+) », (.+) n'est pas divisé par ([0-9]+) : .+\.$)",
            [](const Row& r, const Match& m) {
                return r.BoxHolding(m[1]) && r.BoxHolding(m[2]) &&
                       r.Statement().find(m[3].str()) != std::string::npos &&
                       Differ(m[4].str() + "*" + m[3].str(), m[3]);
            });
        add(R"(^Le facteur commun est celui de la ligne précédente : ([0-9]+)\.$)",
            [](const Row& r, const Match& m) {
                return !r.Typed_()[0].starts_with(m[1].str() + "(") &&
                       r.Shape().accepted[0][0].starts_with(m[1].str() + "(");
            });
        return all;
    }();
    return claims;
}

}  // namespace

std::optional<std::string> Unproven(const levels::Exercise& exercise, std::size_t row,
                                    const levels::Typed& typed, const std::string& said) {
    std::string line = said;
    Typed plain = AsTheRowsWrite(typed);
    // Two signs in a row: the rest is said of the row with the pair made one.
    static const std::regex doubled(
        R"(^Deux signes se suivent : « ([-+]{2}) » s'écrit « ([-+]) »\. )");
    Match m;
    if (std::regex_search(line, m, doubled)) {
        const std::string pair = m[1];
        if ((pair[0] == pair[1] ? "+" : "-") != m[2].str()) {
            return "the pair is not made one sign as said";
        }
        plain = OneSignEach(plain);
        line = m.suffix();
    }
    if (!AllEquationsHold(line)) {
        return "an equality that does not hold";
    }
    const Row r(exercise, row, plain, AsTheRowsWrite(typed) != typed);
    for (const Claim& claim : Claims()) {
        if (std::regex_match(line, m, claim.pattern)) {
            if (claim.holds(r, m)) {
                return std::nullopt;
            }
            return "a claim the row does not bear out";
        }
    }
    return "a line of no kind the tests know";
}

std::optional<std::string> HelpLine(const levels::Exercise& exercise, std::size_t row,
                                    const levels::Typed& typed) {
    if (!levels::Check(exercise, row, typed)) {
        return std::nullopt;
    }
    std::optional<help::Explanation> said =
        help::Explain(exercise, row, levels::Rows(exercise)[row], typed);
    if (!said) {
        return std::nullopt;
    }
    return std::move(said->line);
}

}  // namespace testing
