#include "document/FreedMemory.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Memory freed by one calculation stays in the process for the next: the heap does not shrink
// when blocks of the size a perpendicular category uses are freed.
TEST(FreedMemoryTest, FreedBlocksStayInTheHeap) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    KeepFreedMemory();
    std::vector<std::unique_ptr<char[]> > blocks;
    for (int k = 0; k < 64; ++k) {
        blocks.push_back(std::make_unique<char[]>(16 * 1024));
        blocks.back()[0] = 1;
    }
    const std::size_t grown = mallinfo2().arena;
    blocks.clear();
    EXPECT_GE(mallinfo2().arena, grown);
#endif
}
