// Helpers of the media layer's tests: a booted headless layer and tiny
// pictures written on the fly.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "media/headless.h"
#include "media/media.h"

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    ASSERT_EQ(MediaInit(), 0);
  }
  void TearDown() override {
    MediaEnd();
    for (const std::string& p : temp_files_) remove(p.c_str());
  }

  // A file under the test's temporary folder; removed at the end.
  std::string TempPath(const std::string& name) {
    std::string p = ::testing::TempDir() + "media_" + std::to_string(getpid()) + "_" + name;
    temp_files_.push_back(p);
    return p;
  }

  // Writes ARGB pixels as a PNG, with or without its alpha channel.
  std::string WritePng(const std::string& name, int w, int h, const std::vector<uint32_t>& px,
                       bool alpha) {
    std::string path = TempPath(name);
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)w;
    img.height = (png_uint_32)h;
    img.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGRA & ~PNG_FORMAT_FLAG_ALPHA;
    std::vector<unsigned char> bytes;
    for (uint32_t p : px) {
      bytes.push_back((unsigned char)p);
      bytes.push_back((unsigned char)(p >> 8));
      bytes.push_back((unsigned char)(p >> 16));
      if (alpha) bytes.push_back((unsigned char)(p >> 24));
    }
    EXPECT_TRUE(png_image_write_to_file(&img, path.c_str(), 0, bytes.data(), 0, nullptr));
    return path;
  }

  std::string WriteBytes(const std::string& name, const std::string& bytes) {
    std::string path = TempPath(name);
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
  }

  // A pixel of the frame shown at the last present.
  static uint32_t PresentedAt(int x, int y) { return HeadlessPresentedFrame()[y * 640 + x]; }

 private:
  std::vector<std::string> temp_files_;
};
