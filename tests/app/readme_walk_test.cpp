// The README's first walk is the walkthrough tests/walkthroughs/readme.txt, which CTest runs:
// the two must stay one text, so the README cannot drift from the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ReadmeWalkTest, TheReadmeShowsTheWalkthroughAsItIs) {
  const std::filesystem::path source(ESCAPE_SOURCE_DIR);
  const std::string script = Read(source / "tests/walkthroughs/readme.txt");
  ASSERT_FALSE(script.empty());
  std::istringstream readme(Read(source / "README.md"));
  std::string line;
  while (std::getline(readme, line) && line.find("`tests/walkthroughs/readme.txt`") == std::string::npos) {
  }
  std::getline(readme, line);  // the blank line before the block
  std::string block;
  while (std::getline(readme, line) && line.starts_with("    ")) block += line.substr(4) + '\n';
  EXPECT_EQ(block, script);
}

}  // namespace
