// The simulated system's pictures: what the gallery offers, a chosen picture copied in under a
// generated name and re-encoded within the size cap, and stored names that are refused.

#include "computer/PictureStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/ImageFile.h"
#include "engine/log/Log.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Exercises the picture store on real files in a temporary folder named after the process id, so
// that test processes running side by side do not collide. Pictures are written into the gallery
// folder, listed, imported under a generated name and loaded back by that name. The refusal test
// feeds both entry points bad input and reads the log to tell the reasons apart.
class PictureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kb_pictures_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Pictures");
    Log::Clear();
  }
  void TearDown() override { fs::remove_all(dir); }
  void Picture(const std::string& name, int w, int h) { ASSERT_TRUE(WritePngFile(Texture(w, h, 0xff00ff00u), dir / "Pictures" / name)); }

  fs::path dir;
  // Built before SetUp has assigned dir, so the path is spelled out again; the two expressions
  // must stay identical.
  PictureStore store{fs::temp_directory_path() / ("kb_pictures_" + std::to_string(getpid()))};
};

TEST_F(PictureStoreTest, TheGalleryOffersItsPictureFilesByName) {
  Picture("b.png", 4, 4);
  Picture("a.png", 4, 4);
  std::ofstream(dir / "Pictures" / "notes.txt") << "x";
  // A folder with a picture's extension: the listing has to check the kind of entry as well as its
  // name.
  fs::create_directories(dir / "Pictures" / "folder.png");
  EXPECT_THAT(store.Gallery(), ElementsAre("a.png", "b.png"));
  EXPECT_THAT(PictureStore(dir / "nowhere").Gallery(), ElementsAre());
}

TEST_F(PictureStoreTest, AChosenPictureIsCopiedUnderANewNameWithinTheSizeCap) {
  // Twice as wide as high and over the cap, so the width shrinks to kMaxPictureSide and the height
  // to half of it. A single colour survives the scaling exactly.
  Picture("big.png", 3000, 1500);
  const std::optional<std::string> name = store.Import("big.png");
  ASSERT_TRUE(name);
  EXPECT_TRUE(PictureStore::IsStoredName(*name)) << *name;
  const std::shared_ptr<Texture> shown = store.Load(*name);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->width, kMaxPictureSide);
  EXPECT_EQ(shown->height, kMaxPictureSide / 2);
  EXPECT_EQ(shown->GetPixel(10, 10), 0xff00ff00u);
  EXPECT_NE(store.Import("big.png"), name);  // each choice gets its own file
}

TEST_F(PictureStoreTest, NamesOutsideTheFolderOrNotPicturesAreRefusedWithALogLine) {
  std::ofstream(dir / "Pictures" / "broken.png") << "not a picture";
  // Has a picture's extension, so it is refused for its content; the two after it try to leave the
  // gallery folder.
  EXPECT_FALSE(store.Import("broken.png"));
  EXPECT_FALSE(store.Import("../prefs.db"));
  EXPECT_FALSE(store.Import("/etc/passwd"));
  fs::create_directories(dir / "Screen Pictures");
  std::ofstream(dir / "Screen Pictures" / "pic_0123456789abcdef.png") << "garbage";
  // Two of these names are well formed and get past the name check: 0123456789abcdef exists but
  // holds garbage, and 1111111111111111 has no file. The others fail on the name alone, through a
  // path, a wrong id or a line break.
  for (const char* stored : {"/etc/passwd", "../Pictures/a.png", "sub/pic_0123456789abcdef.png", "pic_ABC.png",
                             "pic_0123456789abcdef.png", "pic_1111111111111111.png", "pic_\n.png"})
    EXPECT_EQ(store.Load(stored), nullptr) << stored;
  EXPECT_TRUE(Log::Contains("Stored picture name \"/etc/passwd\" refused"));
  EXPECT_TRUE(Log::Contains("Stored picture \"pic_0123456789abcdef.png\" not shown: not a picture"));
  EXPECT_TRUE(Log::Contains("Stored picture \"pic_1111111111111111.png\" not shown: not a file"));
  EXPECT_TRUE(Log::Contains("Stored picture name \"pic_.png\" refused"));  // no line break reaches the log
}

}  // namespace
}  // namespace kb
