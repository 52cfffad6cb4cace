/*
 * Checks where the recovery file is placed and how its 96-byte record, a block of 36 bytes and
 * then one of 60, is written, read and deleted. Everything runs on an in-memory system and file
 * system, so a test plants bytes under the expected path and watches what the file object makes of
 * them. The temp directory has to be chosen before the path is used. Reading ends in one of three
 * ways: true with both blocks filled, false for a missing or not ordinary file, or EInOutError for
 * a short or read-only one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "store/MemoryStorage.h"
#include "store/RecoveryFile.h"

namespace {
struct PathCase {
    // nullopt leaves the variable out of the system altogether, which is a different input from
    // setting it to some string.
    std::optional<std::string> Tmp, Temp;
    const char* Program;
    const char* Path;
};

class RecoveryFilePath : public testing::TestWithParam<PathCase> {};
} // namespace

TEST_P(RecoveryFilePath, TempDirectoryThenProgramNameWithItsExtensionReplaced) {
    const auto& c = GetParam();
    TMemorySystem system;
    TMemoryFileSystem files;
    if (c.Tmp) system.Variables["TMP"] = *c.Tmp;
    if (c.Temp) system.Variables["TEMP"] = *c.Temp;
    system.Program = c.Program;
    TRecoveryFile file(system, files);
    file.ChooseTempDir();
    EXPECT_EQ(file.Path(), c.Path) << "TMP " << c.Tmp.value_or("(unset)") << ", TEMP "
                                   << c.Temp.value_or("(unset)") << ", program " << c.Program;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryFilePath,
    testing::Values(
        PathCase{std::nullopt, std::nullopt, "C:\\Games\\slot.exe", "C:\\Windows\\Temp\\slot.$$$"},
        PathCase{"C:\\Temp", "D:\\Other", "C:\\Games\\slot.exe", "C:\\Temp\\slot.$$$"},
        PathCase{"", "D:\\Tmp", "C:\\Games\\slot.exe", "D:\\Tmp\\slot.$$$"},
        PathCase{std::nullopt, "D:\\Tmp", "C:\\Games\\slot.exe", "D:\\Tmp\\slot.$$$"},
        PathCase{"", "", "C:\\Games\\slot.exe", "C:\\Windows\\Temp\\slot.$$$"},
        PathCase{"C:\\Temp\\", std::nullopt, "C:\\Games\\slot.exe", "C:\\Temp\\\\slot.$$$"},
        PathCase{"C:\\Temp", std::nullopt, "C:\\Games\\my.slot.exe", "C:\\Temp\\my.slot.$$$"},
        PathCase{"C:\\Temp", std::nullopt, "C:\\Games\\slot", "C:\\Temp\\slot.$$$"},
        PathCase{"C:\\Temp", std::nullopt, "C:\\My.Games\\slot", "C:\\Temp\\slot.$$$"},
        PathCase{"C:\\Temp", std::nullopt, "C:slot.exe", "C:\\Temp\\slot.$$$"},
        PathCase{"C:\\Temp", std::nullopt, "slot.exe", "C:\\Temp\\slot.$$$"}));

class RecoveryFileTest : public testing::Test {
protected:
    // TMP must be set before the directory is chosen. Program stays at its default, which the file
    // name in Path has to match.
    RecoveryFileTest() {
        System.Variables["TMP"] = "C:\\Temp";
        File.ChooseTempDir();
    }
    // Each byte holds its offset plus one, so a value tells where it was read from: Data2[59] lies
    // at offset 36 + 59 = 95 and must be 96.
    TBytes Counting(size_t size) {
        TBytes bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
        return bytes;
    }
    TMemorySystem System;
    TMemoryFileSystem Files;
    TRecoveryFile File{System, Files};
    const std::string Path = "C:\\Temp\\Tarvel.$$$";
};

TEST_F(RecoveryFileTest, WriteThenReadGivesBackAll96Bytes) {
    TStateBlocks blocks;
    // Data1 runs from 0 to 105 and Data2 from 200 down to 141, so swapped blocks could not compare
    // equal.
    for (size_t i = 0; i < 36; ++i) blocks.Data1[i] = static_cast<uint8_t>(i * 3);
    for (size_t i = 0; i < 60; ++i) blocks.Data2[i] = static_cast<uint8_t>(200 - i);
    File.Write(blocks);
    ASSERT_EQ(Files.Files[Path].size(), 96u);
    TStateBlocks read;
    ASSERT_TRUE(File.Read(read));
    EXPECT_EQ(read.Data1, blocks.Data1);
    EXPECT_EQ(read.Data2, blocks.Data2);
}

TEST_F(RecoveryFileTest, LongerFilesAreReadToTheirFirst96Bytes) {
    for (size_t size : {96u, 100u}) {
        Files.Files[Path] = Counting(size);
        TStateBlocks blocks;
        ASSERT_TRUE(File.Read(blocks)) << size;
        EXPECT_EQ(blocks.Data1[0], 1) << size;
        EXPECT_EQ(blocks.Data2[59], 96) << size;
    }
}

class ShortRecoveryFile : public RecoveryFileTest, public testing::WithParamInterface<size_t> {};

// Any part of a record is no state, up to one byte short of it.
TEST_P(ShortRecoveryFile, FailsAtItsEndAndLeavesTheBlocksAsTheyWere) {
    const size_t size = GetParam();
    Files.Files[Path] = Counting(size);
    TStateBlocks blocks;
    // A marker that Counting cannot produce at these sizes; from 36 bytes on, reading straight
    // into the blocks would overwrite it with 36.
    blocks.Data1[35] = 200;
    try {
        File.Read(blocks);
        FAIL() << "a " << size << "-byte file must not read";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code, 38u) << size;
    }
    EXPECT_EQ(blocks.Data1[35], 200) << size << " bytes: a part of a record is no state";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortRecoveryFile, testing::Values(1u, 36u, 50u, 95u));

TEST_F(RecoveryFileTest, OnlyAnOrdinaryFileCounts) {
    TStateBlocks blocks;
    blocks.Data1[0] = 9;
    EXPECT_FALSE(File.Read(blocks));
    Files.Files[Path] = Counting(96);
    Files.NotOrdinary.insert(Path);
    EXPECT_FALSE(File.Read(blocks));
    EXPECT_EQ(blocks.Data1[0], 9) << "untouched";
    // Leaves read-only as the one obstacle for the next read.
    Files.NotOrdinary.clear();
    Files.ReadOnly.insert(Path);
    EXPECT_THROW(File.Read(blocks), EInOutError) << "opened for writing too";
}

TEST_F(RecoveryFileTest, DeletingAMissingFileIsNoError) {
    EXPECT_NO_THROW(File.Delete());
    Files.Files[Path] = Counting(96);
    File.Delete();
    EXPECT_TRUE(Files.Files.empty());
}
