#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "document/CvorlanDoc.h"

// The documents the benchmarks run on, built through the store's own operations as the editor
// builds them: typical quivers of each kind, and the slowest inputs found within the limits
// (30 vertices, 300 arrows out of a vertex, seven-digit entries).

namespace bench {

struct Arrows {
    int tail, head, count;
};

// n vertices on a circle (so that the document can also be drawn), the arrows in the order
// given, then the dimension vector.
inline void Build(CvorlanDoc& doc, int n, const std::vector<Arrows>& arrows,
                  const std::vector<int>& dims) {
    const double pi = std::acos(-1.0);
    doc.m_maxY = 0;
    for (int i = 0; i < n; ++i) {
        doc.m_quiver->AddVertex();
        doc.m_x[i] = 500 + static_cast<int>(420 * std::cos(2 * pi * i / n));
        doc.m_y[i] = 450 + static_cast<int>(420 * std::sin(2 * pi * i / n));
        doc.m_maxY = std::max(doc.m_maxY, doc.m_y[i]);
    }
    for (const Arrows& a : arrows) {
        for (int k = 0; k < a.count; ++k) {
            doc.m_quiver->AddArrow(a.tail, a.head);
        }
    }
    for (int i = 0; i < n; ++i) {
        doc.SetDimension(i, dims[i]);
    }
    doc.m_mode = Mode::SetDimension;
}

// A_30: 0 -> 1 -> ... -> 29, small entries: fifteen summands, and many real vectors for the
// locally semi-simple decomposition.
inline void PathA30(CvorlanDoc& doc) {
    std::vector<Arrows> arrows;
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        arrows.push_back({i, i + 1, 1});
    }
    Build(doc, kMaxVertices, arrows, {1, 1, 2, 1, 0, 2, 0, 1, 2, 1, 1, 2, 0, 2, 1,
                                      0, 1, 0, 0, 0, 1, 2, 0, 1, 2, 2, 1, 0, 2, 0});
}

// D_30: a path 0 -> ... -> 28 with a second leaf 29 -> 27, entries cycling 0..3.
inline void D30(CvorlanDoc& doc) {
    std::vector<Arrows> arrows;
    for (int i = 0; i + 1 < kMaxVertices - 1; ++i) {
        arrows.push_back({i, i + 1, 1});
    }
    arrows.push_back({kMaxVertices - 1, kMaxVertices - 3, 1});
    std::vector<int> dims;
    for (int i = 0; i < kMaxVertices; ++i) {
        dims.push_back(i % 4);
    }
    Build(doc, kMaxVertices, arrows, dims);
}

// E_8 with every arrow towards the branch vertex 2, seven-digit entries.
inline void E8(CvorlanDoc& doc) {
    Build(doc, 8, {{0, 1, 1}, {1, 2, 1}, {3, 2, 1}, {4, 3, 1}, {5, 4, 1}, {6, 5, 1}, {7, 2, 1}},
          {2345678, 4691356, 7037034, 5864195, 4691356, 3518517, 1172839, 3518517});
}

// Extended D_4: four leaves into the centre, a multiple of the null root (2,1,1,1,1).
inline void AffineD4(CvorlanDoc& doc) {
    const int m = 1000003;
    Build(doc, 5, {{1, 0, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 1}}, {2 * m, m, m, m, m});
}

// Extended E_6: three arms of two vertices into the centre, seven times the null root.
inline void AffineE6(CvorlanDoc& doc) {
    Build(doc, 7, {{2, 1, 1}, {1, 0, 1}, {4, 3, 1}, {3, 0, 1}, {6, 5, 1}, {5, 0, 1}},
          {21, 14, 7, 14, 7, 14, 7});
}

// The generalised Kronecker quiver with a = 2, 3 or 300 arrows on a real root (x, y): two
// consecutive entries of 0, 1, a, a^2 - 1, ..., so that the generic decomposition has one
// summand and the perpendicular categories are computed; from 216 arrows on, the way to them
// passes numbers beyond 32 bits.
template <int kArrows, int kX, int kY>
void Kronecker(CvorlanDoc& doc) {
    Build(doc, 2, {{0, 1, kArrows}}, {kX, kY});
}

// A wild quiver on three vertices (two arrows 0 -> 1, two 1 -> 2, one 0 -> 2), on a vector whose
// perpendicular categories are not empty.
inline void Wild3(CvorlanDoc& doc) {
    Build(doc, 3, {{0, 1, 2}, {1, 2, 2}, {0, 2, 1}}, {74, 3590, 2091});
}

// 30 vertices, arrows only from lower to higher numbers (so no cycles), a fixed random pattern
// with up to `maxOut` arrows out of each vertex, and seven-digit entries.
inline void RandomAcyclic(int maxOut, std::vector<Arrows>& arrows, std::vector<int>& dims) {
    std::mt19937 random(12345);
    for (int tail = 0; tail + 1 < kMaxVertices; ++tail) {
        std::uniform_int_distribution<int> head(tail + 1, kMaxVertices - 1);
        std::uniform_int_distribution<int> count(0, maxOut);
        for (int k = count(random); k > 0; --k) {
            arrows.push_back({tail, head(random), 1});
        }
    }
    std::uniform_int_distribution<int> entry(1000000, 9999999);
    for (int i = 0; i < kMaxVertices; ++i) {
        dims.push_back(entry(random));
    }
}

inline void Random30(CvorlanDoc& doc) {
    std::vector<Arrows> arrows;
    std::vector<int> dims;
    RandomAcyclic(30, arrows, dims);
    Build(doc, kMaxVertices, arrows, dims);
}

// 29 sources with 300 arrows each into vertex 29, seven-digit entries at the sources: 29
// summands, and derived quivers with close to 300 arrows out of every vertex.
inline void FullRowsIntoOneSink(CvorlanDoc& doc) {
    std::vector<Arrows> arrows;
    std::vector<int> dims;
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        arrows.push_back({i, kMaxVertices - 1, kMaxArrowsPerVertex});
        dims.push_back(1000003 + 271 * i * i);
    }
    dims.push_back(0);
    Build(doc, kMaxVertices, arrows, dims);
}

// `kSources` sources with equally many arrows to each of the other vertices (about 300 out of
// each source), dimension 1 at the first source and that number of arrows at every sink: one
// summand, whose injective objects need generic decompositions of entries in the millions.
template <int kSources>
void FullRowsToAllSinks(CvorlanDoc& doc) {
    const int perSink = kMaxArrowsPerVertex / (kMaxVertices - kSources);
    std::vector<Arrows> arrows;
    for (int s = 0; s < kSources; ++s) {
        for (int t = kSources; t < kMaxVertices; ++t) {
            arrows.push_back({s, t, perSink});
        }
    }
    std::vector<int> dims(kMaxVertices, perSink);
    dims[0] = 1;
    for (int s = 1; s < kSources; ++s) {
        dims[s] = 0;
    }
    Build(doc, kMaxVertices, arrows, dims);
}

// The slowest input a random search found for the locally semi-simple decomposition: ten sources
// with 15 arrows to each of twenty sinks but for a few counts, dimension 1 at the last source and
// 15 or 16 at the sinks. Its generic decomposition has real summands with forms between them, so
// stage 2 computes two perpendicular categories through derived quivers.
inline void PerturbedRowsToAllSinks(CvorlanDoc& doc) {
    constexpr int kSources = 10;
    const std::vector<Arrows> changed = {{0, 24, 12}, {1, 18, 20}, {1, 23, 10}, {3, 14, 14},
                                         {3, 21, 16}, {4, 12, 18}, {4, 24, 12}, {5, 27, 13}};
    std::vector<Arrows> arrows;
    for (int s = 0; s < kSources; ++s) {
        for (int t = kSources; t < kMaxVertices; ++t) {
            int count = 15;
            for (const Arrows& c : changed) {
                count = c.tail == s && c.head == t ? c.count : count;
            }
            arrows.push_back({s, t, count});
        }
    }
    std::vector<int> dims(kMaxVertices, 15);
    for (int s = 0; s < kSources; ++s) {
        dims[s] = s == kSources - 1 ? 1 : 0;
    }
    dims[27] = 16;
    Build(doc, kMaxVertices, arrows, dims);
}

// Arrows written "tail>head*count", separated by spaces, as the search script prints them.
inline std::vector<Arrows> ArrowsFromText(const char* text) {
    std::vector<Arrows> arrows;
    std::istringstream list(text);
    std::string item;
    while (list >> item) {
        Arrows a{};
        std::sscanf(item.c_str(), "%d>%d*%d", &a.tail, &a.head, &a.count);
        arrows.push_back(a);
    }
    return arrows;
}

// The slowest input a random search found for the right perpendicular category: three vertices
// with 11 arrows to nearly every other one, seven-digit entries at them, and a random rest.
// Written "tail>head*count".
inline void SearchedForRight(CvorlanDoc& doc) {
    const char* const text =
        "0>3*4 0>5*11 0>27*81 1>12*1 3>25*1 4>2*2 5>1*11 5>2*11 5>3*11 5>4*11 5>6*11 5>7*11 "
        "5>9*11 5>10*11 5>11*11 5>12*11 5>14*11 5>17*11 5>20*11 5>21*11 5>22*11 5>23*11 "
        "5>24*11 5>25*11 5>27*11 7>21*2 8>4*1 8>5*11 8>24*1 9>4*181 9>20*3 9>24*4 9>25*2 "
        "11>12*2 13>0*11 13>1*11 13>2*11 13>3*11 13>4*11 13>6*8 13>7*11 13>8*11 13>9*11 "
        "13>10*11 13>11*11 13>12*15 13>14*11 13>16*11 13>17*11 13>18*11 13>19*11 13>20*11 "
        "13>21*11 13>22*11 13>23*11 13>24*11 13>25*11 13>26*11 13>27*11 13>29*11 14>6*1 "
        "15>0*11 15>1*11 15>2*11 15>3*11 15>4*11 15>6*11 15>7*11 15>8*11 15>9*11 15>10*11 "
        "15>11*11 15>12*11 15>14*11 15>16*11 15>17*10 15>18*11 15>19*9 15>20*11 15>21*11 "
        "15>22*11 15>23*11 15>24*11 15>25*11 15>26*11 15>27*11 15>29*11 16>3*1 16>19*4 "
        "16>25*206 17>6*1 17>21*1 18>3*3 18>4*215 18>5*11 18>25*5 19>5*11 19>23*118 19>25*1 "
        "19>27*3 20>3*3 21>12*1 22>3*1 23>1*203 23>24*1 23>25*2 24>22*1 25>2*4 25>6*141 "
        "25>21*1 26>5*11 26>6*2 26>9*1 28>0*11 28>1*11 28>2*11 28>3*11 28>4*11 28>6*11 "
        "28>7*11 28>8*11 28>9*11 28>10*11 28>11*11 28>12*11 28>14*11 28>16*11 28>17*11 "
        "28>18*11 28>19*11 28>20*11 28>21*11 28>22*11 28>23*11 28>24*11 28>25*11 28>26*11 "
        "28>27*6 28>29*11 29>3*4 29>5*11 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {0,       16, 18, 3, 10, 0,  8, 18, 14, 0, 10, 19, 7, 3939650, 10,
           7738351, 29, 13, 0, 3,  15, 8, 8,  0,  9, 0,  21, 8, 9907751, 17});
}

// The slowest input for the locally semi-simple decomposition that scripts/search-slow-inputs
// found by hill-climbing (seed 5): scattered rows of 1 to 252 arrows, seven-digit entries at a
// third of the vertices.
inline void ClimbedForGenericSS(CvorlanDoc& doc) {
    const char* const text =
        "0>3*102 0>4*1 0>7*3 0>10*40 0>26*1 1>7*11 1>9*2 1>10*1 1>25*3 1>28*229 2>7*40 2>12*40 "
        "4>7*62 4>10*1 5>0*3 5>2*2 5>4*11 5>6*2 5>16*2 5>22*11 6>2*3 6>9*246 6>14*40 6>16*11 "
        "8>7*40 8>28*3 9>8*4 9>12*40 9>28*40 11>9*1 11>13*3 11>14*11 11>16*40 11>29*3 13>1*3 "
        "13>9*11 14>7*1 14>9*2 14>25*11 15>2*1 15>3*2 15>10*3 15>22*1 16>0*3 16>8*36 16>14*40 "
        "16>26*40 17>14*11 17>16*3 17>22*2 17>27*1 18>1*245 18>7*1 18>10*40 18>15*11 18>28*3 "
        "19>1*11 19>15*1 19>17*3 19>27*2 20>0*2 20>2*1 20>5*2 20>16*110 21>7*109 21>9*11 21>22*1 "
        "22>9*40 22>13*2 22>16*2 23>10*1 23>19*1 23>21*1 23>25*40 23>26*137 23>29*2 24>10*2 "
        "24>11*2 24>15*40 24>17*11 24>26*1 24>27*2 24>29*3 26>7*11 26>8*2 26>10*252 27>4*1 "
        "27>8*40 27>10*2 27>14*3 29>1*2 29>13*1 29>15*1 29>25*2 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {2454805, 9,       16,      0, 2732531, 18, 6,       0,       3,       0,
           18,      27,      8238639, 0, 12,      0,  7,       7366287, 0,       18,
           1549069, 4695296, 226112,  0, 23,      4,  5409619, 12,      6821857, 8817736});
}

// The slowest input for the left perpendicular category that scripts/search-slow-inputs found by
// hill-climbing (seed 11, after the calculations moved to machine integers first): rows of 1 to
// 113 arrows, seven-digit entries at eight vertices.
inline void ClimbedForLeft(CvorlanDoc& doc) {
    const char* const text =
        "0>1*3 0>12*2 0>19*40 0>24*2 0>26*11 0>28*2 1>29*1 2>10*11 2>24*3 4>5*40 4>6*1 "
        "4>17*2 4>19*11 4>23*11 4>28*40 5>6*40 7>10*2 7>19*2 7>29*11 8>2*11 8>6*2 8>21*2 "
        "9>24*11 11>5*11 11>6*1 11>7*3 11>17*2 11>21*1 12>26*1 13>5*40 13>7*3 13>9*1 13>17*1 "
        "13>21*3 13>22*2 14>3*3 14>12*2 14>16*11 15>1*40 15>6*40 15>14*2 15>19*1 15>25*2 "
        "16>21*1 18>2*2 18>3*1 18>4*113 18>8*3 18>9*2 18>14*3 18>16*40 18>19*3 18>22*2 "
        "18>24*1 18>29*1 19>29*2 20>4*40 20>15*40 20>26*3 20>29*1 22>5*40 22>12*40 22>15*3 "
        "22>21*40 23>6*2 23>24*1 24>3*1 24>6*2 27>10*2 27>17*11 28>1*40 28>24*40 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {8,  0, 27, 10,      0, 19, 3419831, 5617300, 3199142, 4719781, 0,       0, 13, 0, 0, 5,
           11, 3, 0,  8346176, 0, 0,  0,       1,       0,       9444627, 5403342, 0, 0,  0});
}

// The slowest input for the locally semi-simple decomposition in the same search.
inline void ClimbedForGenericSS2(CvorlanDoc& doc) {
    const char* const text =
        "0>2*11 0>4*3 0>8*40 0>13*11 0>29*2 2>3*11 2>11*1 2>21*40 6>14*2 6>24*3 6>28*58 "
        "7>10*2 7>24*3 8>1*1 8>3*2 9>1*79 9>6*11 9>7*11 9>12*1 9>13*2 9>14*11 10>16*11 "
        "11>12*1 11>21*1 11>24*2 12>3*11 12>10*2 14>13*2 14>16*1 16>1*1 17>3*3 17>22*3 "
        "17>23*2 18>4*2 18>20*1 19>0*2 19>3*3 19>12*1 19>14*2 19>26*11 19>28*1 20>15*3 "
        "20>21*2 22>3*3 22>8*11 22>11*40 22>14*1 22>15*2 22>18*40 22>21*11 22>24*191 22>29*1 "
        "23>1*40 23>13*3 24>14*3 24>15*2 25>2*2 25>3*40 25>14*3 25>29*1 26>1*2 26>2*3 26>3*1 "
        "26>12*1 26>16*1 26>18*2 26>24*40 27>7*3 27>11*3 27>16*1 27>20*3 27>29*1 28>10*40 "
        "29>11*3 29>14*1 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {0,       121633, 0,  4258530, 22, 7, 1,  20, 11, 0, 1213479, 1,      13,     22, 8,
           1888814, 0,      29, 4627236, 1,  0, 28, 0,  0,  0, 0,       950224, 834377, 0,  0});
}

// The slowest inputs for the right perpendicular category that scripts/search-slow-inputs found
// by hill-climbing (seed 21, after the perpendicular categories skipped the decompositions whose
// result is known): derived quivers with counts near 2*10^5 and path counts near 4*10^13, whose
// images pass 64 bits while the simple objects are small.
inline void ClimbedForRight(CvorlanDoc& doc) {
    const char* const text =
        "0>19*11 1>27*2 2>9*2 2>25*1 3>7*3 3>11*11 4>3*11 4>10*1 4>14*1 4>17*40 4>29*3 "
        "5>18*2 6>17*40 7>12*2 7>18*3 8>7*1 8>9*3 8>11*2 8>19*40 8>21*2 8>22*11 10>19*2 "
        "10>26*1 10>29*1 11>12*2 11>15*2 12>27*2 13>1*35 13>3*3 13>12*2 13>18*3 13>21*11 "
        "13>22*40 13>23*2 13>27*11 14>1*40 14>9*2 14>19*2 14>27*3 15>12*11 15>18*1 16>3*40 "
        "17>0*40 17>8*3 17>12*3 17>18*11 17>24*1 20>1*11 20>3*11 20>18*11 20>21*1 21>0*1 "
        "21>3*2 21>15*1 22>15*3 22>26*11 22>27*2 23>17*2 23>28*2 24>27*1 24>29*40 25>0*2 "
        "25>14*40 25>19*2 25>20*11 25>21*3 25>22*2 26>11*11 26>12*2 26>18*11 26>27*3 28>9*1 "
        "28>15*2 28>24*1 29>12*3 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {0,       0, 14, 0, 0,       8, 7162865, 4694112, 0, 146099, 9,  0, 0, 18, 9833884,
           6536529, 0, 25, 0, 5857300, 1, 8613557, 0,       0, 24,     11, 4, 0, 17, 6872978});
}

inline void ClimbedForRight2(CvorlanDoc& doc) {
    const char* const text =
        "0>16*1 0>19*40 0>23*2 1>6*11 1>13*1 1>19*11 1>25*40 2>22*1 2>26*3 3>7*2 4>7*2 "
        "4>26*2 6>4*191 6>16*1 6>20*1 9>11*1 9>16*2 9>27*3 10>4*1 12>2*1 12>3*11 12>6*3 "
        "12>11*2 12>13*11 12>20*4 12>22*3 12>29*3 13>11*40 13>25*3 14>0*40 14>4*2 15>2*1 "
        "15>9*11 15>14*40 15>29*1 16>7*1 17>2*3 17>14*2 17>25*2 17>26*2 18>3*98 18>7*1 "
        "18>10*1 18>14*3 19>10*11 19>11*40 19>22*2 19>25*11 20>2*1 20>16*40 20>19*40 20>22*2 "
        "21>5*3 21>18*3 21>24*2 22>4*1 23>4*221 23>11*40 24>0*1 24>2*2 24>7*1 24>25*2 "
        "25>2*40 25>4*125 25>7*1 25>26*16 27>13*11 27>16*11 27>17*2 27>21*3 27>22*3 27>23*40 "
        "27>26*40 28>3*2 28>19*2 28>20*45 28>26*2 29>10*3 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {5538489, 6518801, 9980500, 0,       0,  3271771, 1, 6025796, 8414510, 3668052,
           0,       14,      0,       4661527, 15, 0,       0, 1,       2697451, 0,
           8528395, 0,       832703,  0,       12, 29,      0, 51217,   29,      6880845});
}

// The slowest inputs of a search with seed 23, after the 128-bit pass: steps of the categories
// whose vectors reach 10^23 on derived quivers with counts near 3*10^4.
inline void ClimbedForGenericSS3(CvorlanDoc& doc) {
    const char* const text =
        "0>4*40 1>0*1 1>10*1 1>19*2 1>28*2 2>4*11 2>7*40 2>17*1 6>2*40 6>7*3 6>19*40 6>25*40 "
        "6>27*40 7>19*3 7>27*2 7>28*40 8>9*1 8>22*1 8>24*3 8>25*11 8>26*169 9>0*1 9>16*3 "
        "10>2*1 10>7*40 10>9*1 10>12*163 11>2*2 11>3*40 11>23*11 11>25*2 12>2*2 12>16*29 "
        "12>21*1 12>24*1 13>15*3 13>27*11 14>5*4 14>7*40 14>11*40 15>0*40 16>3*2 16>7*1 "
        "16>27*1 17>0*40 18>2*3 18>4*40 18>5*11 18>23*2 18>28*1 19>0*1 19>4*3 19>13*2 "
        "19>25*11 20>5*3 20>25*40 21>16*40 21>20*1 21>27*11 21>28*2 22>0*2 22>4*2 22>20*276 "
        "23>4*2 23>7*2 23>9*3 23>13*11 24>2*2 24>4*1 24>22*1 24>25*2 24>28*1 25>4*1 "
        "25>13*270 25>15*1 26>4*1 26>6*11 26>10*1 26>18*1 26>24*40 28>0*2 28>4*11 29>1*3 "
        "29>26*2 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {4994643, 1,       964627,  41148, 0, 1, 17,      0, 0,  8668124,
           0,       28,      887746,  1,     0, 0, 10,      1, 24, 24,
           29,      8049371, 5374807, 0,     0, 0, 3941735, 0, 6,  2736964});
}

inline void ClimbedForRight3(CvorlanDoc& doc) {
    const char* const text =
        "0>11*11 1>9*3 2>0*1 2>11*1 2>12*3 2>15*1 2>27*3 3>6*179 3>10*2 3>14*1 4>17*11 5>8*3 "
        "5>22*2 5>27*3 7>6*3 7>14*1 8>6*2 8>19*11 8>23*2 9>6*3 13>6*2 14>0*2 14>1*1 15>6*40 "
        "15>19*3 15>26*1 16>13*2 16>19*11 16>27*41 16>28*40 17>9*3 17>10*256 17>12*40 "
        "17>27*1 18>4*2 18>8*2 18>13*1 18>21*1 18>26*40 19>1*40 19>21*1 20>6*11 20>21*2 "
        "20>25*40 21>6*2 21>9*3 21>11*11 22>2*1 22>7*2 22>11*3 22>12*2 22>16*1 22>19*40 "
        "22>26*2 23>1*1 23>6*2 23>9*3 24>15*1 24>28*11 24>29*249 25>3*3 25>9*2 25>19*11 "
        "25>27*11 26>0*1 26>12*2 26>14*1 27>1*2 27>3*11 27>10*3 27>11*40 28>0*2 28>11*40 "
        "28>17*2 28>19*3 28>21*1 29>0*3 29>12*40 29>15*2 29>23*3 29>25*2 29>26*1 29>27*3 "
        "29>28*40 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {4699306, 8286522, 1090949, 3575688, 0, 0, 0, 4,  15,     0,
           0,       0,       9216846, 1075240, 0, 7, 0, 1,  915134, 0,
           7359888, 1,       3062158, 8383123, 0, 1, 5, 17, 226291, 0});
}

// The slowest inputs of a search with seed 32, after the forms among the t_i in closed form.
inline void ClimbedForGenericSS4(CvorlanDoc& doc) {
    const char* const text =
        "0>12*2 0>28*11 1>5*40 1>11*1 1>13*122 1>15*1 2>14*1 2>15*2 2>18*155 2>23*3 2>24*2 "
        "2>25*2 3>25*40 3>29*40 6>16*40 7>16*1 8>1*40 8>12*2 8>15*2 8>19*11 8>29*2 9>1*40 "
        "9>3*2 9>6*246 9>16*11 9>19*1 10>0*3 10>5*3 10>21*1 11>7*1 11>15*1 11>16*3 11>29*40 "
        "12>28*40 13>0*2 13>6*3 13>12*40 13>15*1 13>16*11 14>4*40 14>16*40 14>28*3 16>12*1 "
        "17>21*2 18>1*1 18>9*1 19>0*180 20>0*2 20>1*2 20>10*40 20>16*1 20>25*3 21>7*249 "
        "21>12*40 21>29*3 22>0*1 22>12*11 22>15*11 22>20*11 22>23*2 22>28*3 23>15*1 23>16*3 "
        "24>0*3 24>7*3 24>9*11 24>10*1 24>11*1 24>16*11 24>29*40 25>7*3 25>21*40 26>0*3 "
        "26>1*11 26>5*3 26>10*3 27>2*174 27>9*3 27>10*11 29>5*2 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {5465350, 15, 690612, 7,  0,  23, 20, 7765807, 25, 3, 0,  8829958, 0, 3022308, 0,
           0,       25, 20,     22, 13, 21, 0,  0,       0,  0, 29, 0,       0, 0,       7});
}

inline void ClimbedForRight4(CvorlanDoc& doc) {
    const char* const text =
        "0>2*11 0>12*2 0>18*11 0>21*2 1>9*1 1>20*3 1>25*1 1>26*40 1>27*3 2>15*40 2>18*2 "
        "2>27*2 3>6*40 3>10*1 3>20*1 3>22*11 3>27*2 4>8*3 5>0*3 5>29*40 7>10*41 7>22*1 "
        "7>25*84 9>10*2 9>21*3 9>27*2 10>13*40 10>19*1 11>24*279 11>27*3 12>4*3 12>22*2 "
        "12>27*2 12>28*123 14>3*3 14>13*1 14>17*2 14>24*40 15>10*72 15>23*3 16>2*11 16>12*1 "
        "17>4*2 17>15*3 17>25*3 18>8*11 18>10*1 18>19*11 18>21*1 18>27*40 19>8*11 20>26*3 "
        "21>11*11 21>19*40 21>28*11 22>8*11 22>25*3 23>10*40 24>6*2 24>15*40 24>23*258 "
        "26>4*2 26>6*3 26>23*11 26>28*2 27>13*11 27>23*1 28>6*2 28>8*3 28>25*2 29>8*40 "
        "29>21*40 29>22*1 ";
    Build(
        doc, kMaxVertices, ArrowsFromText(text),
        {0, 17, 1557766, 315144,  0,       0,       0,       0, 0, 28, 0,       0, 15, 0, 23, 30, 0,
         1, 23, 55295,   1828172, 5605833, 4004008, 6339139, 0, 0, 0,  9388627, 0, 25});
}

// The slowest inputs of searches with seeds 33 and 34, on the same code.
inline void ClimbedForGenericSS5(CvorlanDoc& doc) {
    const char* const text =
        "0>24*2 1>9*2 1>10*1 1>12*228 1>18*1 1>20*40 1>29*1 2>0*3 2>24*1 4>18*40 5>4*2 "
        "5>10*2 5>12*2 6>3*3 6>7*40 6>9*1 6>14*40 6>26*1 6>29*3 8>22*40 9>3*11 9>4*11 "
        "9>10*11 9>19*160 9>25*40 9>28*11 11>18*2 11>28*11 12>16*2 12>28*1 13>3*3 13>10*40 "
        "13>11*2 13>19*242 13>28*11 14>28*1 15>16*3 15>19*2 15>20*1 16>7*1 16>28*2 17>5*1 "
        "17>6*1 17>21*40 19>28*1 20>10*2 20>25*1 20>26*1 21>13*145 21>14*3 21>15*11 21>25*40 "
        "21>28*3 22>25*2 23>15*40 23>18*40 23>19*3 23>20*2 23>25*3 23>28*1 23>29*2 24>4*3 "
        "26>4*66 26>9*2 26>14*1 26>22*2 27>2*3 27>14*40 27>15*11 27>16*3 29>25*2 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {7071993, 1,  2425257, 4002132, 0, 9410480, 1267641, 21, 5382713, 27,
           8389696, 14, 30,      0,       0, 9580017, 23,      0,  7409915, 5747498,
           0,       0,  22,      1,       6, 4339936, 1,       0,  2277804, 8});
}

inline void ClimbedForRight5(CvorlanDoc& doc) {
    const char* const text =
        "0>1*2 0>13*2 0>17*1 0>25*1 0>26*3 0>29*2 1>10*40 2>6*40 2>12*40 2>17*40 3>9*2 "
        "3>27*11 4>1*3 4>13*1 4>15*11 4>16*1 5>3*40 5>21*1 5>29*40 6>10*40 8>1*2 8>2*40 "
        "8>6*2 8>18*3 8>24*3 10>11*3 10>15*1 11>21*40 12>9*40 12>11*11 12>25*1 12>29*11 "
        "14>3*3 14>13*1 14>15*40 14>23*1 14>25*3 16>7*40 17>9*40 17>15*3 17>16*3 17>29*2 "
        "18>7*40 19>0*3 19>5*2 19>7*2 19>9*3 19>21*11 19>25*1 20>6*40 20>21*3 21>13*2 "
        "21>15*40 21>18*248 22>2*3 22>14*11 22>24*2 22>26*40 23>2*3 23>4*1 23>7*1 23>17*2 "
        "23>28*11 24>5*2 24>17*11 24>20*40 24>25*2 25>27*2 26>3*40 26>16*40 27>7*1 28>9*2 "
        "28>15*1 28>20*40 29>3*3 29>6*47 29>16*2 29>21*3 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {583165, 0,  0, 0, 0, 0,  0, 0, 1382104, 1,       11, 1484331, 0,       4656073, 4999767,
           26,     18, 0, 0, 0, 30, 0, 0, 9212770, 5014032, 1,  6869648, 9072927, 0,       16});
}

// The slowest inputs of searches by instruction count (scripts/search-slow-inputs with
// --instructions, seeds 12 and 11), on the engine that reuses its lists' storage: both slowest in
// the locally semi-simple decomposition, whose categories run steps in the 128-bit pass.
inline void ClimbedForGenericSS6(CvorlanDoc& doc) {
    const char* const text =
        "0>27*40 1>2*2 1>14*2 1>17*1 1>24*3 2>9*3 2>10*1 2>15*1 2>16*2 2>28*2 2>29*11 3>9*11 "
        "3>10*256 3>12*1 3>16*1 3>26*2 4>21*2 5>8*1 5>11*1 6>15*1 6>17*3 6>21*2 6>23*155 6>26*1 "
        "6>28*3 7>8*1 7>14*1 9>24*2 9>27*40 9>29*40 10>8*1 10>12*158 10>25*2 11>15*1 11>16*20 "
        "12>4*3 12>11*11 12>21*40 13>0*3 13>12*2 13>27*40 13>28*3 13>29*1 14>15*3 17>8*2 17>28*3 "
        "18>1*6 18>2*1 18>7*2 18>10*1 18>12*2 18>14*40 18>24*3 18>29*3 19>0*1 19>3*1 19>9*2 "
        "19>10*1 19>17*1 19>22*3 20>6*2 20>11*1 20>13*2 20>27*1 20>29*41 21>15*2 22>7*1 22>24*1 "
        "23>0*40 23>2*2 23>3*3 23>5*1 23>7*1 23>12*167 23>16*3 23>27*1 23>28*1 24>15*2 24>16*2 "
        "25>4*3 25>12*40 25>14*1 25>16*3 25>27*2 26>2*40 26>28*2 27>8*1 27>15*84 28>8*1 29>8*2 "
        "29>21*2 29>27*1 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {12,      1,  1, 0,       8447187, 28, 0,  3, 22,      15, 6584181, 0,       0, 2,  30,
           1577252, 16, 2, 2233263, 8888535, 0,  20, 5, 9149923, 0,  1106100, 7227957, 0, 14, 0});
}

inline void ClimbedForGenericSS7(CvorlanDoc& doc) {
    const char* const text =
        "0>22*190 0>24*2 0>26*2 1>2*1 1>7*1 1>16*1 1>21*2 2>17*273 2>23*3 3>1*1 3>2*2 3>7*1 "
        "3>8*40 3>11*11 3>13*2 3>17*40 3>19*2 3>28*2 5>1*1 5>11*1 5>13*183 5>14*2 5>15*11 5>17*1 "
        "5>18*40 5>19*36 5>21*11 5>23*3 5>24*11 7>21*1 7>23*1 8>11*2 8>16*2 8>25*11 9>2*1 9>4*11 "
        "9>6*2 9>12*1 9>16*2 9>17*1 9>21*2 9>23*2 9>24*2 9>25*11 9>26*2 9>27*2 10>1*1 10>4*1 "
        "10>6*2 10>18*2 10>25*11 13>14*2 13>22*2 13>28*11 14>7*1 15>9*1 15>11*1 15>17*2 15>19*3 "
        "15>21*40 15>22*140 15>25*2 15>28*3 16>2*2 16>23*1 17>4*11 17>14*3 18>0*2 18>2*1 18>9*253 "
        "18>13*2 18>15*40 18>17*1 18>23*1 19>2*1 19>6*1 19>7*1 19>11*1 19>12*3 19>25*225 19>26*2 "
        "20>5*1 20>9*1 20>12*2 20>19*2 22>2*1 22>7*3 23>21*1 24>2*2 24>11*11 24>16*1 24>29*11 "
        "25>4*1 25>7*114 25>14*1 25>27*1 26>14*1 26>21*1 27>7*1 28>1*40 28>7*2 28>16*3 28>17*1 "
        "28>23*84 28>26*11 29>12*40 29>17*11 29>19*2 29>21*1 29>22*40 29>26*3 29>27*3 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {12, 30, 0, 1923183, 7240044, 0,  1, 0, 0, 0, 1157048, 17, 26, 21, 1343263,
           0,  1,  1, 8,       0,       25, 0, 0, 1, 0, 10,      26, 24, 0,  1235737});
}

inline void ClimbedForGenericSS8(CvorlanDoc& doc) {
    const char* const text =
        "0>1*2 0>14*2 0>16*2 0>19*1 0>20*1 0>22*1 0>27*2 0>29*2 1>5*1 1>14*1 2>6*2 2>9*40 "
        "2>12*11 2>13*1 2>16*2 2>18*2 2>24*110 2>26*1 2>27*11 3>0*2 3>2*1 3>6*177 3>7*72 3>8*4 "
        "3>16*2 3>24*40 3>25*2 4>1*2 4>12*40 5>10*1 7>1*3 7>12*1 9>4*1 11>12*2 11>20*1 12>5*2 "
        "15>4*2 15>7*1 15>18*2 16>8*1 16>14*3 16>22*1 17>6*2 17>7*40 17>10*44 17>13*1 17>24*1 "
        "18>1*198 18>8*32 18>9*11 18>10*11 18>11*2 18>20*3 18>22*1 18>24*40 18>26*2 19>4*3 "
        "19>7*2 19>8*3 19>9*1 19>12*2 19>13*2 19>22*40 20>8*178 20>9*1 20>10*120 20>14*1 21>4*1 "
        "21>13*2 21>14*134 22>1*3 22>4*11 22>9*3 22>12*2 23>6*11 23>11*40 23>12*11 23>14*1 "
        "23>19*1 23>26*169 24>1*40 24>4*1 24>9*1 24>14*215 25>1*2 25>4*1 25>5*3 25>8*166 25>21*1 "
        "26>1*1 26>5*1 26>14*1 26>24*2 27>7*1 27>8*1 27>9*1 27>13*1 27>22*175 28>3*2 28>8*1 "
        "28>12*1 28>19*98 28>22*2 28>24*11 28>26*2 29>14*3 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {1,       0,       0,  0,       0,  0,       4,       4513180, 3354686, 4738996,
           1892806, 23,      11, 1240827, 0,  7096742, 3687863, 0,       0,       1,
           27,      6369049, 0,  6229276, 12, 1,       2,       5591445, 2114058, 9075062});
}

inline void ClimbedForGenericSS9(CvorlanDoc& doc) {
    const char* const text =
        "0>5*2 0>6*2 0>12*3 0>16*41 0>20*11 0>28*2 1>3*2 1>5*40 1>13*218 1>14*40 2>6*1 2>12*40 "
        "2>13*2 2>16*3 2>17*11 2>20*3 2>23*1 2>24*2 4>5*1 4>6*40 4>9*11 4>11*1 4>13*1 4>14*40 "
        "4>18*162 4>19*40 4>21*2 4>24*1 4>28*1 5>22*11 5>28*1 6>3*1 7>0*1 7>12*40 7>28*2 8>3*2 "
        "8>6*2 8>13*2 8>20*2 8>21*2 8>22*2 8>23*1 8>24*40 8>28*3 9>23*2 9>24*2 9>25*3 10>0*2 "
        "10>1*2 10>2*287 10>11*1 10>16*3 10>17*1 10>20*1 10>22*1 10>29*2 11>17*11 11>20*2 "
        "11>22*40 12>3*3 12>16*189 12>28*40 13>6*11 13>28*2 14>13*1 14>16*2 14>23*1 14>28*40 "
        "15>6*247 15>13*1 15>22*1 15>23*2 15>24*2 15>25*40 18>6*2 18>7*1 18>13*11 18>14*11 "
        "18>16*2 18>17*1 18>20*40 18>24*3 19>3*2 19>6*11 19>8*1 19>12*1 19>13*11 19>18*3 19>24*3 "
        "20>12*1 20>22*2 21>3*3 21>16*3 21>17*11 21>20*281 21>22*1 21>28*1 24>28*1 25>3*11 "
        "25>13*12 25>20*1 26>0*1 26>6*11 26>9*40 26>14*2 26>16*40 26>17*2 26>18*1 26>28*2 "
        "27>1*40 27>2*1 27>8*11 27>13*1 27>14*1 27>20*40 27>24*1 28>6*3 28>22*1 29>3*40 29>12*11 "
        "29>21*1 29>25*3 29>28*11 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {1633828, 0, 0,       7002033, 0,       16,      15, 4341198, 8, 5125001,
           3654469, 1, 0,       756733,  3914335, 8453402, 2,  6557115, 0, 13,
           21,      0, 8955985, 24,      19,      0,       0,  8025643, 2, 9});
}

inline void ClimbedForGenericSS10(CvorlanDoc& doc) {
    const char* const text =
        "2>0*1 2>1*11 2>13*1 2>18*1 2>23*40 2>26*3 3>1*1 3>23*40 4>19*2 5>1*1 5>19*40 6>0*1 "
        "6>7*1 6>14*11 6>15*2 6>17*1 6>19*168 6>20*2 6>23*1 6>24*3 7>3*11 7>13*2 7>16*2 7>21*3 "
        "7>26*2 7>27*280 8>7*1 8>13*2 8>18*30 8>26*1 9>2*188 9>3*1 9>5*2 9>21*1 10>4*3 10>7*109 "
        "10>9*11 10>12*2 10>13*2 11>1*11 11>5*141 11>9*11 11>15*1 11>26*1 11>29*2 12>4*1 "
        "12>23*11 13>0*2 13>5*2 13>12*3 13>19*1 13>22*160 13>26*118 14>0*3 14>3*11 14>7*3 "
        "14>13*11 14>18*3 14>21*41 14>26*1 15>0*1 15>12*1 15>23*40 15>24*1 15>27*1 15>29*11 "
        "16>18*168 16>19*2 17>2*159 17>3*11 17>4*45 17>5*1 17>14*3 17>20*3 17>23*1 17>25*40 "
        "17>28*2 17>29*1 19>0*1 19>23*2 19>27*2 20>12*11 20>19*11 20>22*2 20>23*1 21>26*40 "
        "22>12*40 23>0*1 23>18*2 24>0*1 24>2*1 24>5*3 24>22*3 24>29*108 25>8*1 25>10*3 25>13*1 "
        "25>15*1 25>20*1 25>24*11 25>27*1 26>18*2 26>23*172 28>0*3 28>2*3 28>4*3 28>25*2 28>26*3 "
        "28>27*197 29>2*2 29>3*8 29>7*11 29>8*2 29>12*259 29>19*2 29>22*11 29>23*5 ";
    Build(doc, kMaxVertices, ArrowsFromText(text),
          {6330486, 7456489, 0, 7570457, 0, 0, 471717,  21, 10, 5987735, 0, 15, 4960192, 0, 4,
           8864882, 0,       0, 9444836, 1, 0, 2032465, 24, 0,  0,       9, 0,  8394531, 1, 0});
}

// Fifteen separate pairs of vertices with two arrows 2k -> 2k+1 each and (9999998, 9999999) on
// every pair: the Kronecker decomposition with two arrows on entries next to each other.
inline void FifteenPairs(CvorlanDoc& doc) {
    std::vector<Arrows> arrows;
    std::vector<int> dims;
    for (int k = 0; 2 * k + 1 < kMaxVertices; ++k) {
        arrows.push_back({2 * k, 2 * k + 1, 2});
        dims.push_back(9999998);
        dims.push_back(9999999);
    }
    Build(doc, kMaxVertices, arrows, dims);
}

// A 30-vertex path with `kFold` parallel arrows at every step and dimension 1 at the first vertex:
// path counts up to kFold^29, while the simple objects of both categories are small.
template <int kFold>
void FoldedPath(CvorlanDoc& doc) {
    std::vector<Arrows> arrows;
    for (int i = 0; i + 1 < kMaxVertices; ++i) {
        arrows.push_back({i, i + 1, kFold});
    }
    std::vector<int> dims(kMaxVertices, 0);
    dims[0] = 1;
    Build(doc, kMaxVertices, arrows, dims);
}

struct NamedQuiver {
    const char* name;
    void (*build)(CvorlanDoc&);
};

inline const std::vector<NamedQuiver>& AllQuivers() {
    static const std::vector<NamedQuiver> quivers = {
        {"A30", PathA30},
        {"D30", D30},
        {"E8", E8},
        {"AffineD4", AffineD4},
        {"AffineE6", AffineE6},
        {"Kronecker2", Kronecker<2, 1000, 1001>},
        {"Kronecker3", Kronecker<3, 144, 377>},
        {"Kronecker300", Kronecker<300, 1, 300>},
        {"Wild3", Wild3},
        {"Random30", Random30},
        {"FullRowsIntoOneSink", FullRowsIntoOneSink},
        {"FullRowsToAllSinks5", FullRowsToAllSinks<5>},
        {"FullRowsToAllSinks6", FullRowsToAllSinks<6>},
        {"PerturbedRowsToAllSinks", PerturbedRowsToAllSinks},
        {"SearchedForRight", SearchedForRight},
        {"ClimbedForGenericSS", ClimbedForGenericSS},
        {"ClimbedForLeft", ClimbedForLeft},
        {"ClimbedForGenericSS2", ClimbedForGenericSS2},
        {"ClimbedForRight", ClimbedForRight},
        {"ClimbedForRight2", ClimbedForRight2},
        {"ClimbedForGenericSS3", ClimbedForGenericSS3},
        {"ClimbedForRight3", ClimbedForRight3},
        {"ClimbedForGenericSS4", ClimbedForGenericSS4},
        {"ClimbedForRight4", ClimbedForRight4},
        {"ClimbedForGenericSS5", ClimbedForGenericSS5},
        {"ClimbedForRight5", ClimbedForRight5},
        {"ClimbedForGenericSS6", ClimbedForGenericSS6},
        {"ClimbedForGenericSS7", ClimbedForGenericSS7},
        {"ClimbedForGenericSS8", ClimbedForGenericSS8},
        {"ClimbedForGenericSS9", ClimbedForGenericSS9},
        {"ClimbedForGenericSS10", ClimbedForGenericSS10},
        {"FifteenPairs", FifteenPairs},
        {"Kronecker216Left", Kronecker<216, 1, 216>},
        {"Kronecker216Right", Kronecker<216, 216, 1>},
        {"Kronecker300Right", Kronecker<300, 300, 1>},
        {"FoldedPath40", FoldedPath<40>},
    };
    return quivers;
}

}  // namespace bench
