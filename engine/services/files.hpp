#pragma once
// The app's data folder: checked file names, atomic replace.
namespace engine {

class Engine;
class Registry;

class DataFolder {
 public:
  explicit DataFolder(Engine& engine);
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;
  ~DataFolder();

 private:
  Engine& engine_;
};

}  // namespace engine
