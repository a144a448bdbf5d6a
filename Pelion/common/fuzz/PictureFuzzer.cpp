// libFuzzer program: see Pelion/common/fuzz/PictureFuzzTarget.h.

#include "Pelion/common/fuzz/PictureFuzzTarget.h"
#include "platform/mfc/fuzz/MfcFuzzMain.h"

// The macro takes the fuzz entry first, the seed builder second.
WQ_MFC_FUZZ_PROGRAM(wq::fuzz::FuzzSnapshotPicture, wq::fuzz::SnapshotPictureSeeds)
