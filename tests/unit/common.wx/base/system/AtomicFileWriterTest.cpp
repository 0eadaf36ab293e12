/*
 * Exercises saving a file so that the old contents stay in place until the new ones are complete,
 * and the guard that deletes a partial file. A save runs Open, Write and Commit in that order; the
 * target changes at Commit, and a writer destroyed before that leaves it alone. The helpers read
 * permission bits, count the files in the test's folder to find leftovers, and set the umask for a
 * scope.
 */
#include "common.wx/base/system/AtomicFileWriter.h"
#include "common.wx/base/system/FileRemover.h"

#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/file.h>

#include <cerrno>
#include <sys/stat.h>

using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace
{
// A failed stat gives 0xFFFF, which lies outside the 07777 mask and so cannot equal a real mode.
unsigned ModeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

size_t EntriesIn(const std::string& folder)
{
    // Hidden files count too, so a temporary file with a leading dot is not missed.
    wxArrayString names;
    return wxDir::GetAllFiles(folder, &names, "", wxDIR_FILES | wxDIR_HIDDEN);
}

class ScopedUmask
{
public:
    // umask returns the previous mask. It is kept because the setting belongs to the whole process
    // and would otherwise affect later tests.
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }

private:
    mode_t m_old;
};
} // namespace

TEST(FileRemover, DeletesThePartialFileUnlessReleased)
{
    TempFolder folder;
    const std::string partial = folder.File("partial"), complete = folder.File("complete");
    {
        wxFile file(partial, wxFile::write);
        // Declared after file and so destroyed before it, which keeps the pointer valid in the
        // guard's destructor.
        FileRemover guard(&file, partial);
        EXPECT_TRUE(guard.IsArmed());
    }
    EXPECT_FALSE(wxFileExists(partial));
    {
        wxFile file(complete, wxFile::write);
        FileRemover guard(&file, complete);
        guard.Release();
    }
    EXPECT_TRUE(wxFileExists(complete));
    FileRemover empty(nullptr, "");
    EXPECT_FALSE(empty.IsArmed());
}

TEST(AtomicFileWriter, NewFileGetsTheModeLessTheUmaskAndNoTemporaryStays)
{
    TempFolder folder;
    ScopedUmask mask(027);
    // 0666 & ~0027 = 0640.
    EXPECT_EQ(qzx::NewFileMode(), 0640u);
    qzx::AtomicFileWriter out;
    ASSERT_TRUE(out.Open(folder.File("new.bin")));
    ASSERT_TRUE(out.Write("abc", 3));
    EXPECT_FALSE(wxFileExists(folder.File("new.bin"))); // not there before the commit
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFileBytes(folder.File("new.bin")), "abc");
    EXPECT_EQ(ModeOf(folder.File("new.bin")), 0640u);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFileWriter, ReplacedFileKeepsItsMode)
{
    TempFolder folder;
    const std::string path = folder.File("old.bin");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    // A new file would get 0644 under the common umask 022, so a mode that is not carried over
    // would show.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    qzx::AtomicFileWriter out;
    ASSERT_TRUE(out.Open(path));
    ASSERT_TRUE(out.Write("new", 3));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(AtomicFileWriter, AbandonedSaveLeavesTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("keep.bin");
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    {
        qzx::AtomicFileWriter out;
        ASSERT_TRUE(out.Open(path));
        ASSERT_TRUE(out.Write("partial", 7));
    } // destroyed without Commit
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFileWriter, RefusesAFolderAPipeOrAMissingFolder)
{
    TempFolder folder;
    qzx::AtomicFileWriter out;
    EXPECT_FALSE(out.Open(folder.Path()));
    EXPECT_EQ(out.GetLastError(), EISDIR);
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(out.Open(pipe));
    // Opening a pipe for writing normally waits for a reader, and replacing it would leave a plain
    // file in its place, so it has to be refused and still be a pipe afterwards.
    EXPECT_EQ(out.GetLastError(), EINVAL);
    struct stat st;
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(out.Open(folder.File("missing/file.bin")));
    EXPECT_NE(out.GetLastError(), 0);
}

TEST(AtomicFileWriter, WritesThroughALinkIntoItsTarget)
{
    TempFolder folder;
    const std::string target = folder.File("target.bin"), link = folder.File("link.bin");
    ASSERT_TRUE(WriteFileBytes(target, "old"));
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    qzx::AtomicFileWriter out;
    ASSERT_TRUE(out.Open(link));
    ASSERT_TRUE(out.Write("new", 3));
    ASSERT_TRUE(out.Commit());
    EXPECT_EQ(ReadFileBytes(target), "new");
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell whether a plain file
    // had replaced the link.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
