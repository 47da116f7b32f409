#pragma once

/// Memory taken from the system by whole pages.

#include <cstddef>

namespace nOS {

/// The size of one page.
std::size_t pageSize();
/// `bytes` of fresh pages, aligned to a page and reading as zero; the system provides a page only when it
/// is first touched, so a large block that is never written costs nothing. Null when the system refuses.
void* allocatePages(std::size_t bytes);
/// Gives the system the pages of a part of such a block, whole pages from `pages` on; the block stays
/// usable and reads as zero there, and its pages are provided again when next touched.
void discardPages(void* pages, std::size_t bytes);
/// The block of allocatePages at `pages`, of `bytes`, made `newBytes` long: its contents stay (up to the
/// shorter length), it may move, and a longer block reads as zero beyond the old end. Null, and the old block
/// kept as it was, when the system refuses.
void* resizePages(void* pages, std::size_t bytes, std::size_t newBytes);
/// Gives back pages that allocatePages returned, with the same size.
void freePages(void* pages, std::size_t bytes);

}  // namespace nOS
