#include "platform/platform_fixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {
struct Letter {
    char c;
    uint32_t rgb;
};
constexpr Letter kLetters[] = {{'.', 0x000000}, {'R', 0xFF0000}, {'G', 0x00FF00}, {'B', 0x0000FF},
                               {'W', 0xFFFFFF}, {'Y', 0xFFFF00}, {'C', 0x00FFFF}};
} // namespace

uint32_t colourOfLetter(char c) {
    for (const Letter& l : kLetters)
        if (l.c == c) return l.rgb;
    return 0x808080;
}

char letterOfColour(uint32_t rgb) {
    for (const Letter& l : kLetters)
        if (l.rgb == (rgb & 0xFFFFFF)) return l.c;
    return '?';
}

int makePicture(const Rows& rows) {
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    std::vector<uint32_t> px;
    for (const std::string& r : rows)
        for (char c : r)
            px.push_back(c == ' ' ? 0u : 0xFF000000u | colourOfLetter(c));
    return platformCreatePicture(w, h, px.data());
}

uint32_t screenPixel(int x, int y) {
    return platformFramebuffer()[static_cast<size_t>(y) * 320 + x];
}

Rows screenRows(int x, int y, int w, int h) {
    Rows out;
    for (int j = 0; j < h; ++j) {
        std::string row;
        for (int i = 0; i < w; ++i)
            row += letterOfColour(screenPixel(x + i, y + j));
        out.push_back(row);
    }
    return out;
}

void writeOgg(const std::filesystem::path& path, int frames, int rate) {
    std::filesystem::create_directories(path.parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) throw std::runtime_error("cannot write " + path.string());
    vorbis_info vi;
    vorbis_info_init(&vi);
    vorbis_encode_init_vbr(&vi, 1, rate, 0.1f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    auto writePage = [&] {
        std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), f);
        std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), f);
    };
    while (ogg_stream_flush(&os, &og))
        writePage();
    int done = 0;
    bool finished = false;
    while (!finished) {
        int n = std::min(1024, frames - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                buf[0][i] = 0.1f * std::sin(static_cast<float>(done + i) * 0.05f);
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);
            finished = true;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og))
                    writePage();
            }
        }
    }
    while (ogg_stream_flush(&os, &og))
        writePage();
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    std::fclose(f);
}

void PlatformTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sixfold-platform-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back(0);
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    dataDir = buf.data();
    PlatformConfig config;
    config.backend = Backend::Headless;
    config.dataDir = dataDir.string();
    config.seed = 7;
    platformConfigure(config);
    ASSERT_EQ(dxDxLib_Init(), 0);
}

void PlatformTest::TearDown() {
    dxDxLib_End();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

void PlatformTest::writeDataFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = dataDir / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}
