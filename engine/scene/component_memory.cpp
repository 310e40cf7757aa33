#include "engine/scene/component_memory.h"

#include <algorithm>
#include <new>

namespace eng::detail {

namespace {
// A block's header: the pool it came from (nullptr for a loose block), padded
// so that the component after it keeps the heap's alignment.
struct alignas(ComponentMemory::kAlignment) Header {
  ComponentMemory* pool;
};
// Chunks grow from a few blocks (a type with few components takes little) to
// a cap in bytes; a block larger than the cap gets a chunk of its own.
constexpr size_t kFirstChunkBlocks = 8;
constexpr size_t kMaxChunkBytes = 64 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

size_t roundUp(size_t size) {
  return (size + ComponentMemory::kAlignment - 1) / ComponentMemory::kAlignment * ComponentMemory::kAlignment;
}

void* objectOf(void* block) { return static_cast<char*>(block) + sizeof(Header); }
Header* headerOf(void* object) { return reinterpret_cast<Header*>(static_cast<char*>(object) - sizeof(Header)); }
}  // namespace

ComponentMemory::ComponentMemory(size_t size)
    : blockSize(sizeof(Header) + roundUp(size)),
      nextChunkBlocks(std::min(kFirstChunkBlocks, std::max<size_t>(1, kMaxChunkBytes / blockSize))) {}

void* ComponentMemory::allocate() {
  if (!kPooled) return allocateLoose(blockSize - sizeof(Header));
  void* block = nullptr;
  {
    std::lock_guard lock(mutex);
    if (freeBlocks) {
      block = freeBlocks;
      freeBlocks = freeBlocks->next;
    } else {
      if (freshBlocks == 0) {
        fresh = static_cast<char*>(::operator new(blockSize* nextChunkBlocks));
        chunks.push_back(fresh);
        freshBlocks = nextChunkBlocks;
        nextChunkBlocks = std::min(nextChunkBlocks * 2, std::max<size_t>(1, kMaxChunkBytes / blockSize));
      }
      block = fresh;
      fresh += blockSize;
      --freshBlocks;
    }
  }
  new (block) Header{this};
  return objectOf(block);
}

void* ComponentMemory::allocateLoose(size_t size) {
  void* block = ::operator new(sizeof(Header) + size);
  new (block) Header{nullptr};
  return objectOf(block);
}

void ComponentMemory::release(void* object) noexcept {
  if (!object) return;
  Header* header = headerOf(object);
  if (ComponentMemory* pool = header->pool)
    pool->give(header);
  else
    ::operator delete(header);
}

void ComponentMemory::give(void* block) noexcept {
  std::lock_guard lock(mutex);
  auto* free = new (block) FreeBlock{freeBlocks};
  freeBlocks = free;
}

}  // namespace eng::detail
