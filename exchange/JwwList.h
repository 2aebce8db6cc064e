// TJwwList: the storage behind the model's growable lists (EntNo, the entity
// lists, t_Mem).
//
// To its users it is an array: size() is the list's length, [i] its entries,
// and an entry at or past the count of valid entries reads as zero or empty.
// Behind that it keeps its entries in blocks that double in size (1024
// entries, then 2048, 4096 ...), so that growing never moves or copies an
// entry: a list of a million entities is filled in one pass over the file,
// without knowing its length beforehand and without the moment of a
// reallocation copy when the old and the new array are both held. A fresh
// block is raw memory; an entry is built when it is first written, so memory
// that nobody writes is never touched (nor resident: no large-page hint,
// whose last half-filled page per list would cost more memory than its
// page faults cost time).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class TJwwList {
  static_assert(std::is_nothrow_default_constructible_v<T>, "entries are built where they are first written");

  static constexpr unsigned kFirstShift = 10;  // the first block holds 1024 entries
  // 22 blocks hold more entries than a 32-bit count can name.
  static constexpr unsigned kBlocks = 22;

  // Block k holds entries [(2^k - 1) * 1024, (2^(k+1) - 1) * 1024).
  static std::size_t BlockOf(std::size_t i) { return std::bit_width((i >> kFirstShift) + 1) - 1; }
  static std::size_t StartOf(std::size_t k) { return ((std::size_t{1} << k) - 1) << kFirstShift; }
  static std::size_t EntriesIn(std::size_t k) { return std::size_t{1} << (k + kFirstShift); }

  template <bool Const>
  class Iter {
    using List = std::conditional_t<Const, const TJwwList, TJwwList>;

   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Const, const T&, T&>;
    using pointer = std::conditional_t<Const, const T*, T*>;

    Iter() = default;
    Iter(List* list, std::size_t i) : list_(list), i_(i) {}
    operator Iter<true>() const { return {list_, i_}; }

    reference operator*() const { return (*list_)[i_]; }
    pointer operator->() const { return &(*list_)[i_]; }
    reference operator[](difference_type n) const { return (*list_)[i_ + n]; }
    Iter& operator++() { ++i_; return *this; }
    Iter& operator--() { --i_; return *this; }
    Iter operator++(int) { Iter t = *this; ++i_; return t; }
    Iter operator--(int) { Iter t = *this; --i_; return t; }
    Iter& operator+=(difference_type n) { i_ += n; return *this; }
    Iter& operator-=(difference_type n) { i_ -= n; return *this; }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

   private:
    List* list_ = nullptr;
    std::size_t i_ = 0;
  };

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = Iter<false>;
  using const_iterator = Iter<true>;

  TJwwList() = default;
  TJwwList(const TJwwList& other) {
    try {
      resize(other.size_);
      for (std::size_t i = 0; i < other.built_; ++i) {
        ::new (static_cast<void*>(&At(i))) T(other.At(i));
        built_ = i + 1;
      }
    } catch (...) {
      Release();
      throw;
    }
  }
  TJwwList(TJwwList&& other) noexcept { swap(other); }
  TJwwList& operator=(TJwwList other) noexcept {
    swap(other);
    return *this;
  }
  ~TJwwList() { Release(); }

  void swap(TJwwList& other) noexcept {
    std::swap(blocks_, other.blocks_);
    std::swap(size_, other.size_);
    std::swap(built_, other.built_);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Entries the blocks held so far can take.
  std::size_t capacity() const {
    std::size_t k = 0;
    while (k < kBlocks && blocks_[k]) ++k;
    return StartOf(k);
  }

  // i < size().
  T& operator[](std::size_t i) {
    if (i >= built_) Build(i + 1);
    return At(i);
  }
  const T& operator[](std::size_t i) const { return i < built_ ? At(i) : Empty(); }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size_}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  // A new length; entries past it are dropped, new ones read as empty. Only
  // a failed allocation throws (std::bad_alloc), and then nothing changes.
  void resize(std::size_t n) {
    if (n > StartOf(kBlocks)) throw std::bad_alloc();
    if (n < built_) Unbuild(n);
    for (std::size_t k = 0; StartOf(k) < n; ++k) {
      if (!blocks_[k]) {
        if (EntriesIn(k) > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        blocks_[k] = static_cast<T*>(::operator new(EntriesIn(k) * sizeof(T)));
      }
    }
    size_ = n;
  }

  void assign(std::size_t n, const T& value) {
    resize(0);
    resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      ::new (static_cast<void*>(&At(i))) T(value);
      built_ = i + 1;
    }
  }

  void push_back(const T& value) {
    const T copy = value;  // `value` may live in this list
    resize(size_ + 1);
    (*this)[size_ - 1] = copy;
  }

 private:
  T& At(std::size_t i) const {
    const std::size_t k = BlockOf(i);
    return blocks_[k][i - StartOf(k)];
  }

  // Builds the entries up to `n` (exclusive) where they are first written.
  void Build(std::size_t n) {
    for (; built_ < n; ++built_) ::new (static_cast<void*>(&At(built_))) T();
  }

  void Unbuild(std::size_t n) {
    if constexpr (!std::is_trivially_destructible_v<T>) {
      while (built_ > n) At(--built_).~T();
    }
    built_ = n < built_ ? n : built_;
  }

  void Release() noexcept {
    Unbuild(0);
    for (T*& b : blocks_) {
      if (b) ::operator delete(b);
      b = nullptr;
    }
    size_ = 0;
  }

  static const T& Empty() {
    static const T empty{};
    return empty;
  }

  std::array<T*, kBlocks> blocks_{};
  std::size_t size_ = 0;   // the list's length
  std::size_t built_ = 0;  // entries [0, built_) are built; the rest read as empty
};
