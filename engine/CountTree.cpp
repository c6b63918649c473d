/*
 * Keeps keys in a binary search tree whose nodes also store the sum of their subtree's counts, so
 * a range can be counted along a single path from the root. An insertion goes down recursively,
 * and on the way back up it renews the sums and rotates a child above its parent when its priority
 * is higher. Nodes refer to each other by index into nodes_, and none marks a missing child.
 */
#include "engine/CountTree.hpp"

#include <vector>

namespace engine {

void CountTree::clear() {
    std::deque<Node>().swap(nodes_); // gives the memory back
    root_ = none;
}

// Uses the children's stored sums, so these must already be right.
void CountTree::resum(std::uint32_t at) {
    Node& node = nodes_[at];
    node.sum = node.count + sumOf(node.left) + sumOf(node.right);
}

std::uint32_t CountTree::rotateRight(std::uint32_t at) {
    const std::uint32_t up = nodes_[at].left;
    nodes_[at].left = nodes_[up].right;
    nodes_[up].right = at;
    // The order matters: after the rotation `at` lies below `up`, whose sum is built from it.
    resum(at);
    resum(up);
    return up;
}

std::uint32_t CountTree::rotateLeft(std::uint32_t at) {
    const std::uint32_t up = nodes_[at].right;
    nodes_[at].right = nodes_[up].left;
    nodes_[up].left = at;
    resum(at);
    resum(up);
    return up;
}

// Returns the index of the subtree's root, which may have changed by rotation, so the caller must
// store it in its link.
std::uint32_t CountTree::insert(std::uint32_t at, std::int64_t key, std::int64_t count) {
    if (at == none) {
        // xorshift: a fixed sequence, so the same keys make the same tree
        priorities_ ^= priorities_ << 13;
        priorities_ ^= priorities_ >> 7;
        priorities_ ^= priorities_ << 17;
        nodes_.push_back(Node{key, count, count, static_cast<std::uint32_t>(priorities_ >> 32)});
        return static_cast<std::uint32_t>(nodes_.size() - 1);
    }
    if (key == nodes_[at].key) {
        nodes_[at].count += count;
        nodes_[at].sum += count;
        return at;
    }
    if (key < nodes_[at].key) {
        const std::uint32_t child = insert(nodes_[at].left, key, count);
        nodes_[at].left = child;
        resum(at);
        return nodes_[child].priority > nodes_[at].priority ? rotateRight(at) : at;
    }
    const std::uint32_t child = insert(nodes_[at].right, key, count);
    nodes_[at].right = child;
    resum(at);
    return nodes_[child].priority > nodes_[at].priority ? rotateLeft(at) : at;
}

void CountTree::add(std::int64_t key, std::int64_t count) {
    root_ = insert(root_, key, count);
}

// With root 5 (count 3) and children 2 (count 1) and 9 (count 2), a limit of 6 takes 3 + 1 at the
// root, goes right, rejects 9 and returns 4.
std::int64_t CountTree::countUpTo(std::int64_t key) const {
    std::int64_t sum = 0;
    std::uint32_t at = root_;
    while (at != none) {
        const Node& node = nodes_[at];
        if (node.key <= key) {
            sum += node.count + sumOf(node.left);
            at = node.right;
        } else {
            at = node.left;
        }
    }
    return sum;
}

std::optional<std::int64_t> CountTree::firstAbove(std::int64_t key) const {
    std::optional<std::int64_t> found;
    std::uint32_t at = root_;
    while (at != none) {
        const Node& node = nodes_[at];
        if (node.key > key) {
            // The best so far; anything closer to the key can only be in the left subtree.
            found = node.key;
            at = node.left;
        } else {
            at = node.right;
        }
    }
    return found;
}

std::optional<std::int64_t> CountTree::first() const {
    if (root_ == none) {
        return std::nullopt;
    }
    std::uint32_t at = root_;
    while (nodes_[at].left != none) {
        at = nodes_[at].left;
    }
    return nodes_[at].key;
}

// Walks in order with its own stack instead of recursion. The visitor must not add keys, since a
// rotation would upset the stored path.
void CountTree::forEach(
    const std::function<void(std::int64_t key, std::int64_t count)>& visit) const {
    std::vector<std::uint32_t> path;
    std::uint32_t at = root_;
    while (at != none || !path.empty()) {
        while (at != none) {
            path.push_back(at);
            at = nodes_[at].left;
        }
        at = path.back();
        path.pop_back();
        visit(nodes_[at].key, nodes_[at].count);
        at = nodes_[at].right;
    }
}

} // namespace engine
