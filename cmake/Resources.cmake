# buslens_add_resources(<target> <script.rc> [DEPENDS <files...>])
# Compiles a resource script with windres (preprocessed by the host's cpp, with the
# source root on the include path) and makes an OBJECT library that links the .res
# image into whatever uses it; platform::resources::ProgramResources() reads it.
# (Written by the resources work: see platform/resources.)
function(buslens_add_resources target script)
  message(FATAL_ERROR "buslens_add_resources is not written yet")
endfunction()
