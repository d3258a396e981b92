// Loading of the server's master table set from the master-data archive.
//
//   load(language)
//     read masterData/mast.saz whole -> unscramble in place -> open as zip in memory
//     -> extract the language's document -> parse() into a second, empty table set
//     -> on success swap it in; on any failure the current set stays as it was.
#include "game/master/ServerMasterDataManager.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLog.h"
#include "engine/core/CCZipUtils.h"
#include "game/master/MasterArchive.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdlib>
#include <utility>

namespace {

// Reads the document of one archive entry. False (logged) when the archive or the entry
// cannot be read or the entry is empty.
bool readArchiveEntry(const char* entry, std::string& text)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string bytes;
    engine::ResizableBufferAdapter<std::string> buffer(&bytes);
    if (files == nullptr || files->getContents(MasterArchive::kPath, &buffer) != engine::FileUtils::Status::OK
        || bytes.empty()) {
        engine::log("master data: cannot read %s", MasterArchive::kPath);
        return false;
    }
    MasterArchive::scramble(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), MasterArchive::defaultKey());
    std::unique_ptr<engine::ZipFile> zip(
        engine::ZipFile::createFromMemory(bytes.data(), static_cast<ssize_t>(bytes.size())));
    if (zip == nullptr) {
        engine::log("master data: %s is not an archive of this build's key", MasterArchive::kPath);
        return false;
    }
    ssize_t size = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> data(zip->getFileData(entry, &size), &std::free);
    if (data == nullptr || size <= 0) {
        engine::log("master data: %s has no readable %s", MasterArchive::kPath, entry);
        return false;
    }
    text.assign(reinterpret_cast<const char*>(data.get()), static_cast<std::size_t>(size));
    return true;
}

} // namespace

ServerMasterDataManager::ServerMasterDataManager()
    : _document(std::make_unique<rapidjson::Document>())
{
}

ServerMasterDataManager::~ServerMasterDataManager()
{
    clear();
}

void ServerMasterDataManager::clear()
{
    _tables.clear();
}

bool ServerMasterDataManager::load(int32_t language)
{
    const char* entry = MasterArchive::entryName(language);
    if (entry == nullptr) {
        engine::log("master data: no language %d", language);
        return false;
    }
    if (language == _language)
        return true;

    std::string text;
    if (!readArchiveEntry(entry, text))
        return false;
    // The new language is parsed beside the current one, so that a failure keeps what we have.
    ServerMasterDataManager loaded;
    if (!loaded.parse(text)) {
        engine::log("master data: %s of %s not loaded", entry, MasterArchive::kPath);
        return false;
    }
    std::swap(_tables, loaded._tables);
    std::swap(_document, loaded._document);
    std::swap(_documentText, loaded._documentText);
    _masterVersion = std::move(loaded._masterVersion);
    _language = language;
    return true;
}

bool ServerMasterDataManager::parse(const std::string& text)
{
    // Iterative parsing keeps a deeply nested document from exhausting the stack; the text
    // ends at its first NUL, as a C string does. Parsed in place in a copy of its own, so that
    // the document's strings are not copied once more one by one; the copy replaces the last
    // document's only after the parse, which is what stops that document pointing into it.
    std::string copy = text;
    _document->ParseInsitu<rapidjson::kParseIterativeFlag>(copy.data());
    _documentText.swap(copy);
    if (_document->HasParseError()) {
        engine::log("master data: the document is not JSON: %s at offset %zu",
            rapidjson::GetParseError_En(_document->GetParseError()), _document->GetErrorOffset());
        _document->SetNull();
        return false;
    }
    if (!_document->IsObject()) {
        engine::log("master data: the document is not an object");
        return false;
    }
    const auto version = _document->FindMember("masterVersion");
    if (version == _document->MemberEnd() || !version->value.IsString()) {
        engine::log("master data: the document has no string \"masterVersion\"");
        return false;
    }
    _masterVersion = version->value.GetString();
    const auto masterData = _document->FindMember("masterData");
    if (masterData == _document->MemberEnd() || !masterData->value.IsObject()) {
        engine::log("master data: the document has no object \"masterData\"");
        return false;
    }
    addTables(masterData->value);
    return true;
}
