// The two containers of a master table set. Both key a record by one of its fields (its
// table's first key) and keep keys in ascending order (integers by value, strings byte by byte).
//   MastRecordMap: one record per key; the first record of a key stays, later ones are deleted.
//   MastListMap:   a list per key of every record with that key, in the order they were added;
//                  no list is ever empty.
// Both own their records. What a lookup returns stays valid until the container is cleared.
#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> using MastList = std::vector<std::unique_ptr<T>>;

template <class T, auto KeyField> class MastRecordMap {
public:
    using Key = std::remove_cvref_t<decltype(std::declval<const T&>().*KeyField)>;
    using Map = std::map<Key, std::unique_ptr<T>>;

    // Takes the record; false (and the record deleted) when its key is already held.
    bool add(T* record)
    {
        std::unique_ptr<T> owned(record);
        const Key& key = owned.get()->*KeyField;
        // Tables mostly list their keys in ascending order: a key past the last one goes in at
        // the end without a search of the tree.
        if (_map.empty() || _map.rbegin()->first < key) {
            _map.emplace_hint(_map.end(), key, std::move(owned));
            return true;
        }
        return _map.try_emplace(key, std::move(owned)).second;
    }

    const T* find(const Key& key) const
    {
        const auto it = _map.find(key);
        return it == _map.end() ? nullptr : it->second.get();
    }

    // Takes the record in place of the one its key holds (which is deleted).
    void replace(T* record)
    {
        std::unique_ptr<T> owned(record);
        _map[owned.get()->*KeyField] = std::move(owned);
    }

    void clear() { _map.clear(); }
    bool empty() const { return _map.empty(); }
    std::size_t size() const { return _map.size(); }
    typename Map::const_iterator begin() const { return _map.begin(); }
    typename Map::const_iterator end() const { return _map.end(); }

private:
    Map _map;
};

template <class T, auto KeyField> class MastListMap {
public:
    using Key = std::remove_cvref_t<decltype(std::declval<const T&>().*KeyField)>;
    using Map = std::map<Key, MastList<T>>;

    void add(T* record)
    {
        std::unique_ptr<T> owned(record);
        const Key& key = owned.get()->*KeyField;
        // Rows of one key mostly come together, keys in ascending order: the last list or a new
        // one at the end takes them without a search of the tree.
        if (!_map.empty()) {
            const auto last = std::prev(_map.end());
            if (!(last->first < key) && !(key < last->first)) {
                last->second.push_back(std::move(owned));
                return;
            }
            if (last->first < key) {
                _map.emplace_hint(_map.end(), key, MastList<T>())->second.push_back(std::move(owned));
                return;
            }
        }
        _map[key].push_back(std::move(owned));
    }

    const MastList<T>* find(const Key& key) const
    {
        const auto it = _map.find(key);
        return it == _map.end() ? nullptr : &it->second;
    }

    MastList<T>* find(const Key& key)
    {
        const auto it = _map.find(key);
        return it == _map.end() ? nullptr : &it->second;
    }

    // Takes the list in place of the key's list (whose records are deleted); an empty list
    // removes the key, so that no list is ever empty.
    void replace(const Key& key, MastList<T> list)
    {
        if (list.empty())
            _map.erase(key);
        else
            _map[key] = std::move(list);
    }

    void clear() { _map.clear(); }
    bool empty() const { return _map.empty(); }
    std::size_t size() const { return _map.size(); }
    typename Map::const_iterator begin() const { return _map.begin(); }
    typename Map::const_iterator end() const { return _map.end(); }

private:
    Map _map;
};

// Fills a container from one table of masterData through the table's builder.
template <class Container, class T>
void addMasts(Container& container, const rapidjson::Value& masterData,
    void (*builder)(const rapidjson::Value&, const std::function<void(T*)>&))
{
    builder(masterData, [&container](T* record) { container.add(record); });
}
