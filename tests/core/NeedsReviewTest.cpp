/*
 * Tests the list of entries marked for review, stored in one file that holds the marks of many
 * tables. A mark holds an entry and a fingerprint of its text. Writes take in what other instances
 * have saved meanwhile, and a failed write changes nothing, in memory or on disk.
 */
#include "check/DismissedFindings.h"
#include "check/NeedsReview.h"
#include "support/FailingFileSystem.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace tw {
namespace {

using testing::TempFolder;

TEST(NeedsReview, MarksHoldPerTableForTheTextTheyWereMadeOnAndAreKeptWhole)
{
    TempFolder folder;
    const std::string file = folder / "data/talkwarden/needs-review";
    NeedsReview review(FileSystem::real(), file);
    ASSERT_TRUE(review.read().ok()); // no file yet: nothing marked
    // A tab inside the table's name checks that names are stored whole.
    const std::string table = "/games/pl/dialog\t.tlk";
    const ReviewMark marks[] = {{7, textFingerprint("Bonjour")}, {3, textFingerprint("Salut")}};
    ASSERT_TRUE(review.mark(table, marks).ok());
    EXPECT_TRUE(review.needsReview(table, 7, textFingerprint("Bonjour")));
    EXPECT_FALSE(review.needsReview(table, 7, textFingerprint("Bonjour!"))); // the text was edited since
    EXPECT_FALSE(review.needsReview("/games/fr/dialog.tlk", 7, textFingerprint("Bonjour")));

    // Another window's marks, written meanwhile, are kept.
    NeedsReview other(FileSystem::real(), file);
    ASSERT_TRUE(other.mark("/games/fr/dialog.tlk", std::vector<ReviewMark> {{1, 42}}).ok());
    const std::uint32_t reviewed[] = {7};
    ASSERT_TRUE(review.clear(table, reviewed).ok());

    NeedsReview read(FileSystem::real(), file);
    ASSERT_TRUE(read.read().ok());
    EXPECT_EQ(read.marksOf(table), (std::vector<ReviewMark> {{3, textFingerprint("Salut")}}));
    EXPECT_EQ(read.marksOf("/games/fr/dialog.tlk"), (std::vector<ReviewMark> {{1, 42}}));
}

TEST(NeedsReview, AWriteThatFailsSaysSoAndChangesNothing)
{
    TempFolder folder;
    const std::string file = folder / "needs-review";
    NeedsReview review(FileSystem::real(), file);
    ASSERT_TRUE(review.mark("t", std::vector<ReviewMark> {{1, 1}}).ok());
    const std::string before = testing::readFile(file);

    testing::FailingFileSystem failing;
    // The first rename fails with a full disk, so the new file never takes the old one's place.
    failing.fail(testing::FileCall::Rename, 1, ENOSPC);
    NeedsReview failingReview(failing, file);
    ASSERT_TRUE(failingReview.read().ok());
    const Result result = failingReview.mark("t", std::vector<ReviewMark> {{2, 2}});
    EXPECT_EQ(result.kind(), ResultKind::FileSystem);
    // After the failure the new mark is absent, the earlier one still holds, and the file's bytes
    // are unchanged.
    EXPECT_FALSE(failingReview.needsReview("t", 2, 2));
    EXPECT_TRUE(failingReview.needsReview("t", 1, 1));
    EXPECT_EQ(testing::readFile(file), before);
}

} // namespace
} // namespace tw
