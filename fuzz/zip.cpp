// An archive, read member by member and searched as a ROM set.
#include "files/zip.h"

#include <sstream>

#include "files/sets.h"
#include "support/zip_writer.h"
#include "target.h"
#include "tools/identify.h"

namespace qova {
namespace {

constexpr const char* archive_path = "roms/demo.zip";

std::vector<Bytes> zip_seeds() {
    // The second name differs in case and folder from the "demo_m1.rom" that run_zip looks for,
    // and the third member has no bytes.
    const std::vector<ZipMember> members = {
        {"demo_p1.rom", Bytes(300, 0x4e)}, {"folder/DEMO_M1.ROM", noise(40, 1)}, {"empty", {}}};
    std::vector<Bytes> seeds;
    for (const ZipMethod method : {ZipMethod::deflated, ZipMethod::stored}) {
        write_zip(archive_path, members, method);
        seeds.push_back(read_file(archive_path));
    }
    return seeds;
}

bool read_every_member() {
    const std::unique_ptr<ZipArchive> archive = zip_open(archive_path);
    if (!archive) return false;
    // A null entry ends the walk, so an archive without members counts as read, while one
    // unreadable member fails the whole.
    while (const ZipEntry* entry = zip_next_entry(*archive)) {
        const std::optional<ZipMemberData> member = zip_read_member(*archive, *entry);
        if (!member) return false;
        require(member->bytes.size() == entry->uncompressed_size,
                "a member is as long as the directory says");
    }
    return true;
}

bool run_zip(Input input) {
    // The archive has to be in place before the set is listed and searched.
    write_file(archive_path, input);
    list_set_files("demo");
    // Neither seed has a member of the last name. What these searches find is not looked at:
    // read_every_member alone decides whether the input was valid.
    for (const char* name : {"demo_p1.rom", "demo_m1.rom", "12345678"}) {
        osd_file_find_crc("demo", name, 0x12345678);
        open_rom_in_set("demo", name);
    }
    std::ostringstream report;
    identify_roms({report, report, {game_list.begin(), game_list.end()}, archive_path});
    return read_every_member();
}

}  // namespace

const FuzzTarget zip_target = {"zip", zip_seeds, run_zip};

}  // namespace qova
