#pragma once
// engine::Vector<T>: the engine's ordered list of reference-counted pointers. Adding an element
// retains it, taking it out releases it; copies retain every element again. The element type is a
// pointer to a class derived from engine::Ref.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include <sys/types.h>

#include "engine/core/CCRef.h"

namespace engine {

template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    explicit Vector(ssize_t capacity) { reserve(capacity); }
    Vector(std::initializer_list<T> list) {
        for (T object : list) pushBack(object);
    }
    Vector(const Vector& other) : _data(other._data) { addRefForAllObjects(); }
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            clear();
            _data = other._data;
            addRefForAllObjects();
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data = std::move(other._data);
        }
        return *this;
    }

    iterator begin() { return _data.begin(); }
    const_iterator begin() const { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator end() const { return _data.end(); }
    const_iterator cbegin() const { return _data.cbegin(); }
    const_iterator cend() const { return _data.cend(); }
    reverse_iterator rbegin() { return _data.rbegin(); }
    const_reverse_iterator rbegin() const { return _data.rbegin(); }
    reverse_iterator rend() { return _data.rend(); }
    const_reverse_iterator rend() const { return _data.rend(); }

    // Makes room without retaining anything.
    void reserve(ssize_t n) { _data.reserve(static_cast<std::size_t>(n)); }
    ssize_t capacity() const { return static_cast<ssize_t>(_data.capacity()); }
    ssize_t size() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }

    // The position of the first occurrence, or -1.
    ssize_t getIndex(T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it != _data.end() ? static_cast<ssize_t>(it - _data.begin()) : -1;
    }
    const_iterator find(T object) const { return std::find(_data.begin(), _data.end(), object); }
    iterator find(T object) { return std::find(_data.begin(), _data.end(), object); }
    bool contains(T object) const { return find(object) != _data.end(); }

    T at(ssize_t index) const { return _data[static_cast<std::size_t>(index)]; }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }

    bool equals(const Vector& other) const { return _data == other._data; }

    void pushBack(T object) {
        _data.push_back(object);
        if (object != nullptr) object->retain();
    }
    void pushBack(const Vector<T>& other) {
        for (T object : other._data) pushBack(object);
    }
    void insert(ssize_t index, T object) {
        _data.insert(_data.begin() + index, object);
        if (object != nullptr) object->retain();
    }
    void popBack() {
        T last = _data.back();
        _data.pop_back();
        if (last != nullptr) last->release();
    }

    // Erases the first occurrence (every occurrence with removeAll) and releases it.
    void eraseObject(T object, bool removeAll = false) {
        if (removeAll) {
            for (auto it = _data.begin(); it != _data.end();) {
                if (*it == object) {
                    it = _data.erase(it);
                    if (object != nullptr) object->release();
                } else {
                    ++it;
                }
            }
        } else {
            auto it = std::find(_data.begin(), _data.end(), object);
            if (it != _data.end()) {
                _data.erase(it);
                if (object != nullptr) object->release();
            }
        }
    }
    iterator erase(iterator position) {
        T object = *position;
        iterator next = _data.erase(position);
        if (object != nullptr) object->release();
        return next;
    }
    iterator erase(iterator first, iterator last) {
        std::vector<T> removed(first, last);
        iterator next = _data.erase(first, last);
        for (T object : removed) {
            if (object != nullptr) object->release();
        }
        return next;
    }
    iterator erase(ssize_t index) { return erase(_data.begin() + index); }

    // Releases every element; the release may destroy an element whose last owner this was.
    void clear() {
        std::vector<T> old;
        old.swap(_data);
        for (T object : old) {
            if (object != nullptr) object->release();
        }
    }

    void swap(T object1, T object2) {
        const ssize_t i1 = getIndex(object1), i2 = getIndex(object2);
        if (i1 >= 0 && i2 >= 0) std::swap(_data[static_cast<std::size_t>(i1)], _data[static_cast<std::size_t>(i2)]);
    }
    void swap(ssize_t index1, ssize_t index2) {
        std::swap(_data[static_cast<std::size_t>(index1)], _data[static_cast<std::size_t>(index2)]);
    }
    // Releases the old element and retains the new one (null allowed).
    void replace(ssize_t index, T object) {
        T& slot = _data[static_cast<std::size_t>(index)];
        if (object != nullptr) object->retain();
        if (slot != nullptr) slot->release();
        slot = object;
    }
    void reverse() { std::reverse(_data.begin(), _data.end()); }
    void shrinkToFit() { _data.shrink_to_fit(); }

private:
    void addRefForAllObjects() {
        for (T object : _data) {
            if (object != nullptr) object->retain();
        }
    }

    std::vector<T> _data;
};

}  // namespace engine
