// Where components live. The components of one concrete type are kept side by
// side, in blocks cut from chunks of their own, so that a frame's tick walks
// memory in order instead of hopping across the heap (ticks follow creation
// order, which within one type is mostly address order). Each block starts
// with the pool it belongs to, so that Component's operator delete can give it
// back whichever way the component was made.
//
// Private to engine/scene: GameObject::addComponent allocates through
// memoryFor<T>(); a component made with plain new (a test's make_unique) gets
// a loose block of the global heap. Pools live for the whole process and keep
// their chunks (freed blocks are reused by the next components of that type);
// they are safe to use from several threads. Under AddressSanitizer every
// block is a loose one, so that the sanitizer sees each component on its own.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace eng::detail {

class ComponentMemory {
 public:
  // Blocks of `size` bytes; component types are never aligned beyond this.
  static constexpr size_t kAlignment = alignof(std::max_align_t);

  explicit ComponentMemory(size_t size);
  ComponentMemory(const ComponentMemory&) = delete;
  ComponentMemory& operator=(const ComponentMemory&) = delete;

  // Room for one component of this pool's size (throws std::bad_alloc).
  void* allocate();
  // Room for a component of `size` bytes outside any pool.
  static void* allocateLoose(size_t size);
  // Gives back the room of allocate() or allocateLoose().
  static void release(void* object) noexcept;

 private:
  // A block given back, linked through its header.
  struct FreeBlock {
    FreeBlock* next;
  };
  void give(void* block) noexcept;

  const size_t blockSize;  // bytes, the header included
  std::mutex mutex;
  std::vector<char*> chunks;  // every chunk ever taken; never freed
  size_t nextChunkBlocks;     // blocks in the next chunk (it grows up to a cap in bytes)
  char* fresh = nullptr;      // the untouched rest of the newest chunk
  size_t freshBlocks = 0;
  FreeBlock* freeBlocks = nullptr;
};

// The pool of components of type T.
template <class T>
ComponentMemory& memoryFor() {
  static_assert(alignof(T) <= ComponentMemory::kAlignment, "over-aligned components are not supported");
  // Never destroyed: a component may outlive static destruction's order.
  static ComponentMemory& memory = *new ComponentMemory(sizeof(T));
  return memory;
}

}  // namespace eng::detail
