#pragma once

class CvorlanDoc;

// Fills a new document with a small example: four vertices, three parallel arrows 1 -> 2, one
// arrow 3 -> 2 and two arrows 2 -> 4 (1-based labels); three result lines: the Tits form and the
// generic decomposition of (1,2,1,1), then the Tits form of (1,3,1,1); and the entry of vertex 2
// being typed. A view of 640 x 360 pixels shows all of it.
void BuildSampleDocument(CvorlanDoc& doc);
