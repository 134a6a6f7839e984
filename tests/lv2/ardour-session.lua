-- Drives Ardour 7 headless (ardour7-lua) on a running JACK server, as scripts/test-lv2-ardour.sh uses it:
--
--   ardour7-lua ardour-session.lua create SESSION_DIR PLUGIN_URI PRESET_LABEL SIGNAL_DIR
--       makes a session with one stereo track "Check" whose only plug-in is the LV2 plug-in with
--       the given LV2 preset loaded, its input monitored and nothing connected
--   ardour7-lua ardour-session.lua open SESSION_DIR - - SIGNAL_DIR
--       reopens that session as it was saved
--
-- Either way it then touches SIGNAL_DIR/ready, lets audio run until SIGNAL_DIR/done appears (the
-- test plays through the track meanwhile), saves the session and quits. Every failure exits 1.

local action, folder, uri, preset, signals = arg[1], arg[2], arg[3], arg[4], arg[5]
local name = "check"

local function fail (message)
	print ("error: " .. message)
	os.exit (1)
end

if not AudioEngine:set_backend ("JACK", "taleq-ardour", "") then
	fail ("no JACK backend")
end

local session
if action == "create" then
	session = create_session (folder, name, 48000)
else
	session = load_session (folder, name)
end
if not session then
	fail ("could not " .. action .. " the session in " .. folder)
end

if action == "create" then
	session:new_audio_track (2, 2, nil, 1, "Check", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
end
local track = session:route_by_name ("Check")
if track:isnil () then
	fail ("no track \"Check\"")
end
if action == "create" then
	local plugin = ARDOUR.LuaAPI.new_plugin (session, uri, ARDOUR.PluginType.LV2, preset)
	if plugin:isnil () then
		fail ("Ardour could not load the LV2 plug-in " .. uri)
	end
	if track:add_processor_by_index (plugin, 0, nil, true) ~= 0 then
		fail ("the plug-in does not fit the stereo track")
	end
	track:to_track ():monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)
end
local insert = track:nth_plugin (0)
if insert:isnil () then
	fail ("the track has no plug-in")
end
if not insert:active () then
	insert:activate ()
end
print ("track \"Check\" with " .. insert:display_name () .. (insert:active () and ", active" or ", inactive"))

-- Only the test's client may feed and hear the track.
track:input ():disconnect_all (nil)
track:output ():disconnect_all (nil)

-- A loaded session sets its routes up in the engine's own time: a moment before the audio starts.
os.execute ("sleep 2")
io.open (signals .. "/ready", "w"):close ()
while not io.open (signals .. "/done") do
	os.execute ("sleep 0.2")
end

session:save_state ("", false, false, false, false, false)
close_session ()
