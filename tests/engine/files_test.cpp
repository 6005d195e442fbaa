/*
 * Runs the data folder's operations against a real directory and checks the disk directly, not
 * just the returned values. Each fixture test gets its own parent directory with the data folder
 * inside it, and the engine is pointed at that folder. Helpers read a file or list the whole
 * parent without going through the service, so a stray, escaped or temporary file is noticed.
 */
#include "engine/services/files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A data folder inside a fresh parent, so a name escaping it would show up beside it.
class FilesTest : public ::testing::Test {
 protected:
  // parent_ has to be declared before engine: members are initialised in declaration order, and
  // the engine's configuration is built from the path.
  FilesTest() : parent_(MakeParent()), engine(Config(parent_ / "data")) {}
  ~FilesTest() override {
    // Taking an error code keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(parent_, ec);
  }

  // The test's name and the process id make the path unique among tests running at the same time.
  // Anything left there by an earlier process with the same id is removed first.
  static fs::path MakeParent() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      // The cast matters because isalnum is undefined for a negative char.
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    const fs::path p =
        fs::temp_directory_path() / ("escape_files_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p / "data");
    return p;
  }
  static EngineConfig Config(const fs::path& dir) {
    EngineConfig c;
    c.dataDir = dir;
    return c;
  }
  static std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Paths are relative to the parent, such as "data/sub", and sorted because directory iteration
  // has no fixed order.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(parent_))
      names.push_back(fs::relative(e.path(), parent_).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path parent_;
  Engine engine;
  DataFolder& files() { return engine.files(); }
};

TEST_F(FilesTest, WriteReadExistsDelete) {
  EXPECT_FALSE(files().Exists("ss1.png"));
  EXPECT_FALSE(files().Read("ss1.png"));
  // The explicit length keeps the zero byte and what follows it: 3 + 1 + 3 = 7. Built from the
  // literal alone, the string would end at "one".
  const std::string bytes("one\0two", 7);
  ASSERT_TRUE(files().Write("ss1.png", bytes));
  EXPECT_TRUE(files().Exists("ss1.png"));
  EXPECT_EQ(files().Read("ss1.png"), bytes);
  EXPECT_EQ(Slurp(parent_ / "data" / "ss1.png"), bytes);
  EXPECT_TRUE(files().Delete("ss1.png"));
  EXPECT_FALSE(files().Exists("ss1.png"));
  EXPECT_FALSE(files().Delete("ss1.png"));
  EXPECT_EQ(engine.log().ErrorCount(), 0u) << "a missing file is not an error";
}

TEST_F(FilesTest, NamesWithSeparatorsOrDotsAreRefused) {
  // The folder exists, so "sub/x.png" is refused for its name and not because its directory is
  // missing.
  fs::create_directories(parent_ / "data" / "sub");
  const std::string refused[] = {"",
                                 ".",
                                 "..",
                                 "../escape.png",
                                 "sub/x.png",
                                 "sub\\x.png",
                                 "a..b",
                                 "/tmp/x",
                                 std::string("a\0b", 3),
                                 "line\nbreak",
                                 std::string(256, 'x')};
  // Every operation has to refuse the name by itself. The longest name allowed is 255 characters,
  // so 256 fails here and 255 passes at the end.
  for (const auto& name : refused) {
    SCOPED_TRACE(name);
    engine.log().Clear();
    EXPECT_FALSE(DataFolder::ValidName(name));
    EXPECT_FALSE(files().Write(name, "x"));
    EXPECT_FALSE(files().Read(name));
    EXPECT_FALSE(files().Exists(name));
    EXPECT_FALSE(files().Delete(name));
    EXPECT_FALSE(files().PathOf(name));
    // Five operations are called on the folder and three of them log. The test pins the number,
    // not which ones.
    EXPECT_EQ(engine.log().Count("not a plain file name"), 3u);
  }
  // Nothing was created in the folder, in its subfolder or beside it.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/sub"}));
  EXPECT_TRUE(DataFolder::ValidName(".hidden"));
  EXPECT_TRUE(DataFolder::ValidName(std::string(255, 'x')));
}

TEST_F(FilesTest, ReplaceIsAtomic) {
  const fs::path file = parent_ / "data" / "ss2.png";
  ASSERT_TRUE(files().Write("ss2.png", "old contents"));
  // A reader that opened the old file keeps reading it whole: the new file is a new inode put in
  // place by a rename, not the old one rewritten.
  std::ifstream reader(file, std::ios::binary);
  // The reader is open but has read nothing yet, so a rewrite in place would show up in what it
  // reads next.
  ASSERT_TRUE(files().Write("ss2.png", "new"));
  std::ostringstream seen;
  seen << reader.rdbuf();
  EXPECT_EQ(seen.str(), "old contents");
  EXPECT_EQ(files().Read("ss2.png"), "new");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"data", "data/ss2.png"})) << "no temporary file is left";

  // A replace that cannot complete leaves what was there and no temporary file.
  fs::create_directories(parent_ / "data" / "ss3.png" / "inside");
  // A file cannot be renamed over a directory that has something in it, so the write fails at its
  // last step, after the new bytes were prepared.
  EXPECT_FALSE(files().Write("ss3.png", "bytes"));
  EXPECT_TRUE(fs::is_directory(parent_ / "data" / "ss3.png" / "inside"));
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"data", "data/ss2.png", "data/ss3.png", "data/ss3.png/inside"}));
  EXPECT_TRUE(engine.log().Contains("cannot write"));
}

// With no folder set, a name that is otherwise valid fails in every operation, and three of the
// five calls log it. The final check makes sure that the write did not fall back to the working
// directory.
TEST(Files, WithoutADataFolderEveryOperationFailsCleanly) {
  Engine engine;  // no data folder
  DataFolder& files = engine.files();
  EXPECT_FALSE(files.available());
  EXPECT_FALSE(files.Write("ss1.png", "x"));
  EXPECT_FALSE(files.Read("ss1.png"));
  EXPECT_FALSE(files.Exists("ss1.png"));
  EXPECT_FALSE(files.Delete("ss1.png"));
  EXPECT_FALSE(files.PathOf("ss1.png"));
  EXPECT_EQ(engine.log().Count("no data folder"), 3u);
  EXPECT_FALSE(fs::exists("ss1.png"));
}

TEST_F(FilesTest, AMissingFolderIsMadeOnFirstWrite) {
  // Removed after the engine was built, so the write itself has to create the folder. Asking
  // whether a file exists must cope with its absence.
  fs::remove_all(parent_ / "data");
  EXPECT_FALSE(files().Exists("ss4.png"));
  EXPECT_TRUE(files().Write("ss4.png", "x"));
  EXPECT_EQ(Slurp(parent_ / "data" / "ss4.png"), "x");
}

}  // namespace
}  // namespace engine
