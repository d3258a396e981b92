// Packing and unpacking of the master-data archive: a zip of one master-data document per
// language, every byte then XORed with the archive key.
#pragma once

#include <map>
#include <string>

namespace masterpack {

// Archive entry name -> the entry's bytes.
using Entries = std::map<std::string, std::string>;

// Zips the entries (deflated) and scrambles the result with key. False, with a message in
// error, when a document does not load as master data (unless checkDocuments is false) or the
// zip cannot be written.
bool pack(const Entries& entries, const std::string& key, std::string& archive, std::string& error,
    bool checkDocuments = true);

// Unscrambles the archive with key and reads every entry. False, with a message in error,
// when the bytes are not a zip archive under that key.
bool unpack(const std::string& archive, const std::string& key, Entries& entries, std::string& error);

// True when the text loads as a master-data document; otherwise the reason in error.
bool checkDocument(const std::string& text, std::string& error);

} // namespace masterpack
