// The app's side of the dojo feature: the photo album, sharing and the platform's player name.
#pragma once

#include <memory>

namespace dojo {
class DojoServices;
} // namespace dojo

std::unique_ptr<dojo::DojoServices> makeDojoServices();
