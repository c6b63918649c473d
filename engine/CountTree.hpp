#pragma once
// A sorted set of integer keys, each with a count, that answers "how many up to this key"
// in a number of steps that grows with the logarithm of its size. A treap: each node has
// a priority drawn from a fixed sequence, so the tree's shape is the same on every run.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace engine {

class CountTree {
  public:
    void add(std::int64_t key, std::int64_t count); // a key already there gains the count
    std::int64_t countUpTo(std::int64_t key) const; // the counts of every key <= key
    std::optional<std::int64_t> firstAbove(std::int64_t key) const;
    std::optional<std::int64_t> first() const;
    std::int64_t total() const { return root_ == none ? 0 : nodes_[root_].sum; }
    std::size_t keys() const { return nodes_.size(); }
    bool empty() const { return nodes_.empty(); }
    void clear();
    // Every key with its count, in order.
    void forEach(const std::function<void(std::int64_t key, std::int64_t count)>& visit) const;

  private:
    static constexpr std::uint32_t none = UINT32_MAX;
    struct Node {
        std::int64_t key;
        std::int64_t count;
        std::int64_t sum; // of the counts of this node's subtree
        std::uint32_t priority;
        std::uint32_t left = none;
        std::uint32_t right = none;
    };

    std::uint32_t insert(std::uint32_t at, std::int64_t key, std::int64_t count);
    std::uint32_t rotateRight(std::uint32_t at);
    std::uint32_t rotateLeft(std::uint32_t at);
    std::int64_t sumOf(std::uint32_t at) const { return at == none ? 0 : nodes_[at].sum; }
    void resum(std::uint32_t at);

    std::deque<Node> nodes_; // grows without copying: no moment holds two copies
    std::uint32_t root_ = none;
    std::uint64_t priorities_ = 0x9e3779b97f4a7c15ull;
};

} // namespace engine
