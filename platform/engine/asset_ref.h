#pragma once
// AssetRef: a file under the asset folder named by a scene field ("sounds/shot.wav"). The scene
// loader checks that it is there, so a missing asset stops the load with the file and the place.
#include <filesystem>
#include <string>

namespace rl {

class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

    /// As the scene wrote it, relative to the asset folder; empty when none was given.
    const std::string& name() const { return name_; }
    /// Where the file is.
    const std::filesystem::path& file() const { return file_; }
    bool empty() const { return name_.empty(); }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.name_ == b.name_; }

private:
    std::string name_;
    std::filesystem::path file_;
};

}  // namespace rl
