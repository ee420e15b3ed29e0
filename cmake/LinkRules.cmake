# What each library may not link, checked once every target is known. A link that breaks
# one of these stops the configure.
set(halvex_app_libraries halvex_app_shell halvex_app_ar halvex_app_measure halvex_app_tools
    halvex_scenes halvex_mob)
set(halvex_host_libraries halvex_hosts_common halvex_phone_picture halvex_overlays halvex_sound halvex_motion
    halvex_script halvex_headless halvex_desktop halvex_program)

# Layers point down.
halvex_may_not_link(halvex_engine halvex_platform ${halvex_app_libraries} ${halvex_host_libraries}
                    halvex_gfx halvex_shaping)
halvex_may_not_link(halvex_platform ${halvex_app_libraries} ${halvex_host_libraries} halvex_gfx)
# The renderer reads plain data only: no platform, no text engine, nothing above it.
halvex_may_not_link(halvex_gfx halvex_platform halvex_shaping ${halvex_app_libraries}
                    ${halvex_host_libraries})
# Text shaping is laid out headless: no GL.
halvex_may_not_link(halvex_shaping PkgConfig::EPOXY halvex_gfx halvex_platform)
# What the phone shows over the app is plain draw lists and touch.
halvex_may_not_link(halvex_overlays PkgConfig::EPOXY PkgConfig::SDL2 halvex_gfx halvex_shaping
                    ${halvex_app_libraries})
halvex_may_not_link(halvex_motion PkgConfig::EPOXY PkgConfig::SDL2 halvex_gfx
                    ${halvex_app_libraries})
halvex_may_not_link(halvex_hosts_common PkgConfig::EPOXY halvex_gfx halvex_phone_picture halvex_script halvex_headless
                    halvex_desktop halvex_program)
# The script parser needs only the engine.
halvex_may_not_link(halvex_script halvex_platform ${halvex_app_libraries} halvex_hosts_common)
# The headless runner and the window know nothing of each other; the program joins them.
halvex_may_not_link(halvex_headless halvex_desktop halvex_program halvex_imgui_backends)
halvex_may_not_link(halvex_desktop halvex_headless halvex_script halvex_program)
