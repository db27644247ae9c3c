// The one-pass result writer against the line-by-line wrapping it replaced, on random results
// and widths (narrow ones too): the same lines, the same cut, the same whole text.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "document/ResultText.h"

namespace {

struct Item {
    std::string opening;
    int openingWidth = 0;
    std::vector<ExactInteger> entries;
    char closing = ')';
};

// The lines as they were built before: the line grows piece by piece, the width tested before
// each entry and after each vector, and a new line begun whenever the width is passed.
std::vector<std::string> ReferenceLines(const std::string& prefix, const std::vector<Item>& items,
                                        const std::string& separator, int lineChars) {
    std::vector<std::string> lines;
    const int itemCount = static_cast<int>(items.size());
    int t = 0;
    std::size_t e = 0;
    bool opened = false;
    std::string line = prefix;
    long long width = static_cast<long long>(prefix.size()) / 2;
    while (true) {
        while (t < itemCount) {
            const Item& item = items[t];
            if (!opened) {
                line += item.opening;
                width += item.openingWidth;
                opened = true;
            }
            while (e < item.entries.size() && width <= lineChars) {
                const std::string entry = item.entries[e].ToDecimal();
                line += entry;
                width += static_cast<long long>(entry.size());
                line +=
                    e + 1 < item.entries.size() ? std::string(",") : std::string(1, item.closing);
                ++e;
            }
            if (e == item.entries.size()) {
                if (t < itemCount - 1) {
                    line += separator;
                }
                ++t;
                e = 0;
                opened = false;
            }
            if (width > lineChars) {
                break;
            }
        }
        const int count = static_cast<int>(lines.size()) + 1;
        if (count >= kMaxLinesPerResult && width > lineChars && t < itemCount) {
            line += kCutMark;
        }
        lines.push_back(std::move(line));
        if (width <= lineChars || count >= kMaxLinesPerResult) {
            return lines;
        }
        line.clear();
        width = 0;
    }
}

ExactInteger Power2(int exponent) {
    ExactInteger value = 1;
    for (int k = 0; k < exponent; ++k) {
        value = value * 2;
    }
    return value;
}

ExactInteger RandomEntry(std::mt19937_64& random) {
    switch (random() % 12) {
        case 0:
            return static_cast<long long>(10 + random() % 90);
        case 1:
            return static_cast<long long>(random() % 10000000);
        case 2: {
            const long long edges[] = {INT64_MAX, INT64_MIN, -1, -9, -10, INT_MAX, INT_MIN, 100};
            return edges[random() % std::size(edges)];
        }
        case 3: {  // beyond 64 bits, within 128 or beyond
            const ExactInteger big = Power2(64 + static_cast<int>(random() % 160)) +
                                     static_cast<long long>(random() % 1000);
            return random() % 2 ? big : -big;
        }
        default:
            return static_cast<long long>(random() % 10);
    }
}

// Entries of int size only, as decompositions have, when `ints`.
std::vector<Item> RandomItems(std::mt19937_64& random, bool ints) {
    std::vector<Item> items(random() % 4 == 0 ? random() % 3 : random() % 40);
    const std::size_t n = 1 + random() % 31;
    for (Item& item : items) {
        const bool real = random() % 2;
        item.closing = real ? ')' : ']';
        const char bracket = real ? '(' : '[';
        if (random() % 3 == 0) {
            item.opening = std::to_string(2 + random() % 2000) + '*' + bracket;
            item.openingWidth = 1;
        } else {
            item.opening = std::string(1, bracket);
        }
        for (std::size_t i = 0; i < n; ++i) {
            ExactInteger entry = RandomEntry(random);
            const std::optional<std::int64_t> word = entry.ToInt64();
            if (ints && (!word || *word < INT_MIN || *word > INT_MAX)) {
                entry = static_cast<long long>(random() % 100);
            }
            item.entries.push_back(std::move(entry));
        }
    }
    return items;
}

TEST(ResultWriterReference, GivesTheLinesOfLineByLineWrapping) {
    std::mt19937_64 random(28);
    const int fixedWidths[] = {0, 1, 2, 3, 5, 10, 40, 60, 80, 100000, kUnwrapped};
    const char* const labels[] = {": Generic ", ": RPerpCtgry of ", ": Gen. l.s.s. dec. of "};
    for (int round = 0; round < 6000; ++round) {
        const bool ints = round % 2 == 0;
        const std::vector<Item> items = RandomItems(random, ints);
        const std::string separator = random() % 2 ? "+" : ",";
        const int lineChars = random() % 3 == 0 ? static_cast<int>(random() % 300)
                                                : fixedWidths[random() % std::size(fixedWidths)];
        const std::int64_t calculation =
            random() % 5 == 0 ? static_cast<std::int64_t>(random() >> 11) : 1 + random() % 200;
        const std::string label = labels[random() % std::size(labels)];
        std::string dimText = "(";
        for (std::size_t k = 0, n = random() % 40; k < n; ++k) {
            dimText += std::to_string(random() % 10000000) + (k + 1 < n ? "," : "");
        }
        dimText += ")";

        ResultWriter writer(calculation, label, dimText, separator, lineChars);
        for (const Item& item : items) {
            writer.Open(item.opening, item.openingWidth);
            // In parts, as a caller may give them.
            const std::size_t split = random() % (item.entries.size() + 1);
            if (ints) {
                std::vector<int> values;
                for (const ExactInteger& entry : item.entries) {
                    values.push_back(static_cast<int>(*entry.ToInt64()));
                }
                writer.Entries(std::span(values).first(split));
                writer.Entries(std::span(values).subspan(split));
            } else {
                writer.Entries(std::span(item.entries).first(split));
                writer.Entries(std::span(item.entries).subspan(split));
            }
            writer.Close(item.closing);
        }
        const ResultWriter::Lines written = std::move(writer).Finish();

        const std::string prefix = std::to_string(calculation) + label + dimText + "=";
        const std::vector<std::string> expected =
            ReferenceLines(prefix, items, separator, lineChars);
        const bool cut = expected.back().ends_with(kCutMark);
        const std::string whole =
            cut ? ReferenceLines(prefix, items, separator, kUnwrapped).front() : std::string();
        ASSERT_EQ(written.lines, expected) << "round " << round << " width " << lineChars;
        ASSERT_EQ(written.whole, whole) << "round " << round << " width " << lineChars;
    }
}

}  // namespace
