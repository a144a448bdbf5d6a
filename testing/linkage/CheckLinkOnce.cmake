# Checks that every library holding process-wide state, or linked by the kernel library and by
# the programs beside it, is defined in exactly one shared object of the build: for each, a few
# functions of its interface are looked up among the dynamic symbols of every shared library in
# BIN, and each must be defined by one library only, its own. The static archives that only
# programs link must stay out of every shared library, even hidden (a hidden copy is a second
# copy all the same). Run by CTest as `cmake -DBIN=<folder> -DNM=<nm> -P CheckLinkOnce.cmake`.

# layer library | demangled names (up to the parameter list) that only that layer defines
set(layers
  "libwq_win.so|PostMessageW(|RegisterWindowMessageW(|WaitForSingleObject("
  "libwq_ipc.so|wq::ipc::Mailslot::Create(|wq::ipc::SingleInstance::Acquire("
  "libwq_registry.so|RegQueryValueExA(|RegSetValueExA("
  "libwq_embedded.so|wq::embedded::SetEmbeddedRootFolder(|FbwfIsFilterEnabled("
  "libwq_secrets.so|wq::secrets::ProtectForCurrentUser("
  "libwq_msxml.so|wq::msxml::EnsureInitialised("
  "libwq_d3d9.so|wq::d3d9::setWindowHost(|wq::d3d9::windowHost(|Direct3DCreate9("
  "libwq_mfc.so|CWnd::FromHandle(|AfxGetApp(|wq::mfc::RegisterResourceModule(|wq::mfc::video::LayerWindowHost::Install("
  "libwq_gdiplus.so|Gdiplus::GdiplusStartup(|Gdiplus::StatusName(|Gdiplus::Graphics::Clear("
  "libwq_webview.so|wq::webview::NormalisedUrl(|wq::webview::WebBrowser::Navigate("
  "libwq_xutil.so|wq::GetProductName(|wq::LogLine::Emit(|wq::CppSQLite3DB::OpenReadOnly("
  "libwq_avaf.so|wq::readPacket(|wq::AVAFReader::ReadPacket(|wq::MakeSharedIndexer("
  "libwq_messaging.so|wq::demarshal(|wq::WQMBTransactionID::Generate(|wq::MaskCredentials("
)

# archive | demangled names that no shared library may define, exported or not
set(program_archives
  "wq_codec|wq::codec::StatusOfError("
  "wq_sdrv|wq::HeaderData::HeaderData("
  "wq_sdrv_sources|wq::StreamingLog("
  "wq_sdrv_renderer|wq::RendererLog("
  "wq_wqsp2|wq::WQCP2ReqMessage::marshal_header("
  "wq_discovery|wq::SSDPMessage::SSDPMessage("
  "wq_wqnp|wq::WQNPCheckText("
  "wq_ivs|wq::CountChanged("
)

file(GLOB libraries "${BIN}/*.so")
if(NOT libraries)
  message(FATAL_ERROR "no shared libraries in ${BIN}")
endif()
foreach(lib IN LISTS libraries)
  get_filename_component(name "${lib}" NAME)
  execute_process(COMMAND ${NM} -DC --defined-only "${lib}" OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${lib}")
  endif()
  # Only the names matter: the addresses and the ABI tags of functions returning strings go.
  string(REPLACE "[abi:cxx11]" "" symbols "${symbols}")
  string(REGEX REPLACE "(^|\n)[0-9a-f]+ " "\\1" symbols "${symbols}")
  set(symbols_${name} "\n${symbols}")
  # Every defined function, hidden ones too, of the names the archive check looks for.
  execute_process(COMMAND ${NM} -C --defined-only "${lib}" COMMAND grep -E " [Tt] wq::"
    OUTPUT_VARIABLE all_symbols)
  string(REPLACE "[abi:cxx11]" "" all_symbols "${all_symbols}")
  string(REGEX REPLACE "(^|\n)[0-9a-f]+ [Tt] " "\\1" all_symbols "${all_symbols}")
  set(all_symbols_${name} "\n${all_symbols}")
endforeach()

set(failures "")
foreach(entry IN LISTS layers)
  string(REPLACE "|" ";" parts "${entry}")
  list(POP_FRONT parts owner)
  if(NOT EXISTS "${BIN}/${owner}")
    string(APPEND failures "\n  ${owner} is not a shared library of the build")
    continue()
  endif()
  foreach(marker IN LISTS parts)
    set(holders "")
    foreach(lib IN LISTS libraries)
      get_filename_component(name "${lib}" NAME)
      # A definition of the name itself ("T name(" or "W name("), not of a longer name ending in it.
      string(FIND "${symbols_${name}}" "\nT ${marker}" strong)
      string(FIND "${symbols_${name}}" "\nW ${marker}" weak)
      if(NOT strong EQUAL -1 OR NOT weak EQUAL -1)
        list(APPEND holders ${name})
      endif()
    endforeach()
    if(NOT holders STREQUAL owner)
      string(APPEND failures "\n  ${marker} defined in [${holders}], expected only in ${owner}")
    endif()
  endforeach()
endforeach()

foreach(entry IN LISTS program_archives)
  string(REPLACE "|" ";" parts "${entry}")
  list(POP_FRONT parts archive)
  foreach(marker IN LISTS parts)
    foreach(lib IN LISTS libraries)
      get_filename_component(name "${lib}" NAME)
      string(FIND "${all_symbols_${name}}" "\n${marker}" found)
      if(NOT found EQUAL -1)
        string(APPEND failures "\n  ${marker} of the program archive ${archive} is inside ${name}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "libraries linked more than once or not exported:${failures}")
endif()
message(STATUS "each stateful library is defined in exactly one shared library")
